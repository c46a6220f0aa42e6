// Review game in the window: the review run away from the window with its progress and Cancel,
// its marks, summary and graph, and the review kept with the record it reviewed.
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "engine/notation/pgn.h"
#include "engine/rules/settings.h"
#include "platform/seams.h"
#include "tests/view/viewfixture.h"
#include "view/evaluationgraph.h"
#include "view/movelistpanel.h"
#include "view/reviewpanel.h"
#include "view/reviewtext.h"

namespace {

// 1. e3 e6 2. d3 d6, White to move: the player's turn, so nothing replies.
const char* const kGamePgn = "[Variant \"Nullmate King must die\"]\n\n1. e3 e6 2. d3 d6 *\n";

// e3 an inaccuracy, e6 a mistake (1... d6 2. d4 was better), d6 a blunder.
GameReview HandReview() {
    GameReview review;
    // There is one more position than there are moves: the start, then one after each move. Each
    // pair is centipawns and moves to mate, seen from White: e3 drops White to -60, e6 lifts him
    // to 150, and d6 allows a mate in 4. The third move, d3, keeps its default and so has no mark.
    review.positions = {{0, 0}, {-60, 0}, {150, 0}, {90, 0}, {0, 4}};
    review.moves.resize(4);
    review.moves[0].mark = MoveMark::Inaccuracy;
    review.moves[0].better = MakeMove(4, 6, 4, 4);
    review.moves[0].betterLine = {MakeMove(4, 6, 4, 4)};
    review.moves[1].mark = MoveMark::Mistake;
    review.moves[1].better = MakeMove(3, 1, 3, 2);
    // A better line begins with the better move itself and goes on with the answer to it.
    review.moves[1].betterLine = {MakeMove(3, 1, 3, 2), MakeMove(3, 6, 3, 4)};
    review.moves[3].mark = MoveMark::Blunder;
    review.moves[3].better = MakeMove(6, 1, 6, 2); // ...g6, with no line given
    return review;
}

GameRecord HandGame() {
    // std::get throws if the text was not read as a game, so a broken sample fails at once.
    return std::get<PgnGame>(ReadPgn(kGamePgn, KingMustDie)).game;
}

// A review that the test controls: it reports `steps` positions and gives HandReview, or
// stops when its progress says so.
struct FakeReview {
    std::optional<GameReview> operator()(const GameRecord& game, int variant,
                                         const ReviewOptions& options,
                                         const std::function<bool(int, int)>& progress) {
        // The call is noted before any progress is reported, so a review that is stopped at once
        // is still counted.
        calls->push_back({game.Moves().size(), variant, options.millisecondsPerPosition});
        // Five steps for a game of four moves, as the starting position is evaluated too.
        for (int done = 1; done <= 5; ++done)
            if (!progress(done, 5)) {
                *stopped = true;
                if (!giveAfterStop) return std::nullopt;
            }
        return HandReview();
    }
    struct Call {
        std::size_t moves;
        int variant;
        int milliseconds;
    };
    // Held by shared pointers because the view is given a copy of this object: what the copy
    // records during a review is then visible through the test's own one.
    std::shared_ptr<std::vector<Call>> calls = std::make_shared<std::vector<Call>>();
    std::shared_ptr<bool> stopped = std::make_shared<bool>(false);
    bool giveAfterStop = false; // a review that ignores the stop still gives nothing
};

class ReviewTest : public ViewTest {
  protected:
    // Puts test doubles behind the platform's workers and clipboard and hands the view the fake
    // review, so no test waits for a real search or touches the user's clipboard.
    ReviewTest() {
        Platform().workers = &workers;
        Platform().clipboard = &clipboard;
        view->SetReviewFunction(fake);
    }
    void PasteGame() {
        clipboard.text = QString::fromLatin1(kGamePgn);
        view->OnEditPaste();
        // In a helper, a failed assertion leaves only the helper; the calling test goes on.
        ASSERT_EQ(view->Record().Game().Moves().size(), 4u);
    }
    /// Review game, its review run and delivered.
    void Review() {
        view->OnGameReview();
        ASSERT_TRUE(view->Reviewer().IsReviewing());
        // The order is fixed: the command creates the worker, RunJob does its work, and the event
        // loop then brings the result to the view.
        workers.newest->RunJob();
        QCoreApplication::processEvents();
    }

    // On demand, a job waits until the test calls RunJob, which leaves time to look at the state
    // between start and end.
    ManualWorkerFactory workers{ManualWorker::Mode::OnDemand};
    MemoryClipboard clipboard;
    FakeReview fake;
};

TEST_F(ReviewTest, ReviewRunsOnTheGameWithItsRulesAndIsKeptWithIt) {
    // Deliberately not the rules of the pasted game, so the variant seen by the review below can
    // only come from the text.
    SetRulesVariant(AllMustDie);
    PasteGame(); // the text's rules come with it
    // Created after the paste, so that only the change made by the finished review is counted.
    QSignalSpy shown(view.get(), &CChessView::ReviewChanged);
    view->OnGameReview();
    QProgressDialog* progress = view->Reviewer().Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    // The dialog names the first move before the job has reported anything.
    EXPECT_EQ(progress->labelText(), "Reviewing move 1 of 4");
    EXPECT_EQ(view->Review(), nullptr);

    workers.newest->RunJob();
    QCoreApplication::processEvents();
    ASSERT_EQ(fake.calls->size(), 1u);
    EXPECT_EQ((*fake.calls)[0].moves, 4u);
    EXPECT_EQ((*fake.calls)[0].variant, KingMustDie);
    EXPECT_EQ((*fake.calls)[0].milliseconds, 500);
    EXPECT_FALSE(*fake.stopped);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(view->Reviewer().Progress(), nullptr);
    ASSERT_NE(view->Review(), nullptr);
    EXPECT_EQ(view->Review()->moves[3].mark, MoveMark::Blunder);
}

TEST_F(ReviewTest, CancelStopsTheReviewAndKeepsNothing) {
    for (bool giveAfterStop : {false, true}) {
        fake.giveAfterStop = giveAfterStop;
        PasteGame();
        QSignalSpy shown(view.get(), &CChessView::ReviewChanged);
        view->OnGameReview();
        QProgressDialog* progress = view->Reviewer().Progress();
        ASSERT_NE(progress, nullptr);
        // The search by type relies on Cancel being the first push button found in the dialog.
        QPushButton* cancel = progress->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
        // The review counts as over from the click on, although its job has not even run yet.
        EXPECT_FALSE(view->Reviewer().IsReviewing());

        // The cancelled job still runs, and must learn of the stop from its progress function.
        workers.newest->RunJob();
        QCoreApplication::processEvents();
        EXPECT_TRUE(*fake.stopped) << giveAfterStop;
        EXPECT_EQ(shown.count(), 0) << giveAfterStop;
        EXPECT_EQ(view->Review(), nullptr) << giveAfterStop;
        EXPECT_EQ(view->Reviewer().Progress(), nullptr) << giveAfterStop;
        *fake.stopped = false;
    }
}

TEST_F(ReviewTest, AGameWithNoMoveHasNothingToReview) {
    view->OnGameReview();
    EXPECT_FALSE(view->Reviewer().IsReviewing());
    EXPECT_EQ(GameMessages(),
              std::vector<QString>{"There is nothing to review: the game has no move yet."});
    // The refusal comes before any work: the review function is never called.
    EXPECT_TRUE(fake.calls->empty());
}

TEST_F(ReviewTest, NoReviewWhileTheComputerThinks) {
    PasteGame();
    view->SetExpertLevel(true);
    ClickSquare(0, 6); // a2-a3: the Expert thinks on its worker
    ClickSquare(0, 5);
    // The Expert's job is on demand as well and nobody runs it, so the computer stays in thought
    // for the rest of the test.
    ASSERT_TRUE(view->IsThinking());
    view->OnGameReview();
    EXPECT_FALSE(view->Reviewer().IsReviewing());
    // Unlike a game with no moves, this refusal is silent.
    EXPECT_TRUE(GameMessages().empty());
}

TEST_F(ReviewTest, AnyChangeOfTheRecordDropsTheReview) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a move", [this] { PlayFirstMove(); }},
        {"Undo", [this] { view->OnEditUndo(); }},
        {"New", [this] { view->OnFileNew(); }},
        {"another game pasted",
         [this] {
             clipboard.text = QStringLiteral("1. e3 e6 *");
             view->OnEditPaste();
         }},
    };
    for (const auto& [name, change] : changes) {
        // Pasting begins each round with a new record, so no case depends on what the one before
        // it did.
        PasteGame();
        view->OnEditUndo(); // so that Undo has something to take back after the review
        PlayFirstMove();
        Review();
        ASSERT_NE(view->Review(), nullptr) << name;
        // The notes come and go with the review, so they are checked on both sides of the change.
        EXPECT_FALSE(view->Session().GameNotes().empty()) << name;
        change();
        EXPECT_EQ(view->Review(), nullptr) << name;
        EXPECT_TRUE(view->Session().GameNotes().empty()) << name;
    }
}

TEST_F(ReviewTest, CopyWritesTheGameWithTheReviewsNotesWhileItIsKept) {
    PasteGame();
    view->OnEditCopy();
    const QString plain = clipboard.text;
    // The header is not built by hand but read back from the plain copy. The next assertion shows
    // that reading and writing lose nothing, so a difference further down can only come from the
    // notes.
    const PgnGame read = std::get<PgnGame>(ReadPgn(plain.toStdString(), KingMustDie));
    ASSERT_EQ(WritePgn(read.game, read.header), plain.toStdString()); // the header reads back

    Review();
    // One note for each move, the unmarked one included.
    EXPECT_EQ(view->Session().GameNotes().size(), 4u);
    view->OnEditCopy();
    EXPECT_EQ(clipboard.text.toStdString(),
              WritePgn(read.game, read.header, ReviewNotes(read.game, HandReview())));
    const QString path = directory.filePath(QStringLiteral("reviewed.pgn"));
    // An empty optional means that the file was saved.
    ASSERT_EQ(view->SaveGameAs(path), std::nullopt);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file and the clipboard must hold the same text, notes included.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), clipboard.text);
}

TEST(ReviewTextTest, MarksFollowTheirMovesAndTheBetterLineIsNumbered) {
    const GameRecord game = HandGame();
    const GameReview review = HandReview();
    EXPECT_EQ(MoveListLines(game, &review), QStringList({"1. e3?! e6?", "2. d3 d6??"}));
    // A null review gives the same lines as no review at all.
    EXPECT_EQ(MoveListLines(game, nullptr), MoveListLines(game));
    // Indexed by ply, so odd entries are Black's and their numbers start with dots. The third is
    // empty because d3 has no mark; the last has no line and falls back on the better move alone.
    const QString lines[] = {"Better: 1. e4", "Better: 1... d6 2. d4", "", "Better: 2... g6"};
    for (std::size_t ply = 0; ply < 4; ++ply)
        EXPECT_EQ(BetterLineText(game, review, ply), lines[ply]) << ply;
    // White made plies 0 and 2, with one inaccuracy; Black made 1 and 3, with a mistake and a
    // blunder.
    EXPECT_EQ(ReviewSummary(game, review), "White: 1 ?!, 0 ?, 0 ??  Black: 0 ?!, 1 ?, 1 ??");
}

TEST(ReviewTextTest, TheGraphClampsAtFivePawnsAndPutsProvenWinsAtTheEdges) {
    // Centipawns are divided by 100 and held within 5 either way: 730 gives 5.0. A mate count
    // other than 0 overrules them, so {-200, 3} goes to the top edge although its centipawns are
    // negative.
    const std::pair<Evaluation, double> cases[] = {
        {{0, 0}, 0.0},     {{140, 0}, 1.4},  {{-35, 0}, -0.35}, {{730, 0}, 5.0},
        {{-900, 0}, -5.0}, {{-200, 3}, 5.0}, {{300, -1}, -5.0},
    };
    for (const auto& [evaluation, pawns] : cases)
        EXPECT_DOUBLE_EQ(GraphPawns(evaluation), pawns) << evaluation.centipawns << " "
                                                        << evaluation.mateIn;
}

TEST(MoveListReviewTest, AMarkedMoveCarriesItsBetterLineAsTooltip) {
    MoveListPanel panel;
    const GameRecord game = HandGame();
    const GameReview review = HandReview();
    panel.ShowGame(game, &review);
    EXPECT_EQ(panel.toPlainText(), "1. e3?! e6?\n2. d3 d6??");
    const std::pair<const char*, QString> tips[] = {
        {"e3", "Better: 1. e4"}, {"e6", "Better: 1... d6 2. d4"}, {"d3", ""},
        {"d6", "Better: 2... g6"}};
    for (const auto& [san, tip] : tips) {
        // Finds the first match, which is enough as each of the four moves occurs once in the
        // text. The format read is that of the last character found.
        QTextCursor found = panel.document()->find(QString::fromLatin1(san));
        ASSERT_FALSE(found.isNull()) << san;
        EXPECT_EQ(found.charFormat().toolTip(), tip) << san;
    }
    // Showing the game again without a review must remove the marks of the first call.
    panel.ShowGame(game);
    EXPECT_EQ(panel.toPlainText(), "1. e3 e6\n2. d3 d6");
}

TEST(ReviewPanelTest, GraphPointsSummaryAndClicksAtTheirMoves) {
    ReviewPanel panel;
    panel.resize(100, ReviewPanel::PanelHeight);
    // The graph's size is fixed so that the points below can be worked out exactly; it leaves 3
    // pixels free on each side.
    panel.Graph()->setFixedSize(100, 52); // a plot 94 wide and 46 high
    const GameRecord game = HandGame();
    GameReview review = HandReview();
    // Replaces the evaluations to cover an ordinary value on each side, a mate and one beyond the
    // clamp. The marks stay as they were.
    review.positions = {{0, 0}, {100, 0}, {-250, 0}, {0, 2}, {-900, 0}};
    panel.ShowReview(game, review, 2);
    EXPECT_EQ(panel.SummaryText(), "White: 1 ?!, 0 ?, 0 ??  Black: 0 ?!, 1 ?, 1 ??");
    EXPECT_EQ(panel.NoteText(), "Better: 1... d6 2. d4"); // the move that led to ply 2

    // Four moves share 94 pixels, so the points are 23.5 apart. Zero lies at y = 26 and a pawn is
    // 23 / 5 = 4.6 pixels: +1 gives 26 - 4.6 = 21.4 and -2.5 gives 37.5. The mate goes to the top
    // at 3, and -9 is held at the bottom, 49.
    const std::vector<QPointF> expected = {
        {3, 26}, {26.5, 21.4}, {50, 37.5}, {73.5, 3}, {97, 49}};
    const std::vector<QPointF> points = panel.Graph()->Points();
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(points[i].y(), expected[i].y(), 1e-9) << i;
    }

    QSignalSpy chosen(&panel, &ReviewPanel::PlyChosen);
    // A click chooses the nearest point. Plies 2 and 3 lie at 50 and 73.5 with their middle at
    // 61.75, so 61 gives 2 and 63 gives 3. Clicks outside the plot, at 0 and 99, go to the first
    // and last ply.
    const std::pair<int, int> clicks[] = {{0, 0}, {14, 0}, {40, 2}, {61, 2}, {63, 3}, {99, 4}};
    for (const auto& [x, ply] : clicks) {
        QTest::mouseClick(panel.Graph(), Qt::LeftButton, {}, QPoint(x, 10));
        ASSERT_EQ(chosen.count(), 1) << x;
        // takeFirst also empties the spy, which lets the next round expect a count of 1 again.
        EXPECT_EQ(chosen.takeFirst().at(0).toInt(), ply) << x;
    }

    panel.ShowHoveredNote(QStringLiteral("Better: 2... g6"));
    EXPECT_EQ(panel.NoteText(), "Better: 2... g6");
    // An empty hover text brings back the note of the ply on show.
    panel.ShowHoveredNote({});
    EXPECT_EQ(panel.NoteText(), "Better: 1... d6 2. d4");
}

} // namespace
