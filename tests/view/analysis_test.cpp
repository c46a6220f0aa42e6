// The live analysis: what the panel says for the lines that arrive, the bar's share of each
// evaluation, and the panel's own search restarted, dropped and paused as the position shown
// changes, on a worker the test runs on demand.
#include <string>
#include <variant>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "platform/seams.h"
#include "platform/testdoubles.h"
#include "view/analysispanel.h"
#include "view/evaluationbar.h"

namespace {

// Checks the analysis from its text rows up to the whole panel. `PositionOf` and `Line` turn FEN
// and SAN into the positions and search results that are fed to `AnalysisLines`, whose text is
// compared row by row; the bar is tested apart, by share and by pixels. The panel tests run on a
// manual worker: `Follow` starts a search, `RunJob` carries it out, and its lines reach the panel
// only when events are processed, so a test can change the position in between.
AnalysedPosition PositionOf(const std::string& fen, int variant = 1) {
    const auto read = ReadFen(fen);
    // std::get throws if ReadFen gave back anything but a position, so a mistyped FEN cannot pass
    // unnoticed.
    const FenPosition& position = std::get<FenPosition>(read);
    return {position.board, position.sideToMove, variant, position.moveNumber};
}

// The two positions differ by one move but also in the side to move, so the same score changes
// sign between them and lines from the second begin with "1...".
const char kStart[] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";
const char kAfterE3[] = "rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR b - - 0 1";
// White's king stands where Black's rook must take it: White wins at once by Ka1.
const char kWhiteWins[] = "r6k/8/8/8/8/8/K7/8 w - - 0 1";
// Black has lost its king: Black has won, whoever is to move.
const char kBlackHasWon[] = "r7/8/8/8/8/8/K7/8 w - - 0 1";
// White has no piece that can move: having no move wins.
const char kWhiteHasNoMove[] = "k7/8/8/8/8/p7/P7/8 w - - 0 1";

// A line of the search: its moves in SAN from `fen`, its score in the Expert's own units (10 a
// pawn).
expert::Info Line(const std::string& fen, std::vector<std::string> sans, int depth, int score,
                  int mateIn = 0, int multipv = 1) {
    AnalysedPosition position = PositionOf(fen);
    expert::Info info{.depth = depth, .score = score, .mateIn = mateIn, .pv = {}, .multipv = multipv};
    int side = position.sideToMove;
    for (const std::string& san : sans) {
        // SAN has a meaning only in the position it is played from, so each move is applied to the
        // local board, and the side switched, before the next one is read.
        const auto move = ParseMove(position.board, side, san);
        EXPECT_TRUE(move) << san;
        // After a move that cannot be read the later ones have no position to stand on; the line
        // is returned as far as it got.
        if (!move) break;
        info.pv.push_back(*move);
        ApplyMove(&position.board, *move);
        side = OpponentOf(side);
    }
    return info;
}

// `infos` are added in the order given, which need not be their rank, and `expected` is the whole
// text: depth, evaluation, then one row for each line, or a single row when there is nothing to
// evaluate.
struct LinesCase {
    const char* name;
    const char* fen;
    std::vector<expert::Info> infos;
    QStringList expected;
};

class AnalysisLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(AnalysisLinesTest, PanelSaysDepthEvaluationAndLinesInSan) {
    AnalysisLines lines;
    lines.Reset(PositionOf(GetParam().fen));
    for (const expert::Info& info : GetParam().infos)
        lines.Add(info);
    EXPECT_EQ(lines.Text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Analysis, AnalysisLinesTest,
    testing::Values(
        LinesCase{"NothingYet", kStart, {}, {"Searching..."}},
        LinesCase{"WhiteToMoveAPawnAndAHalfUp",
                  kStart,
                  {Line(kStart, {"e3", "b6", "Ba6"}, 9, 14)},
                  {"Depth 9", "+1.4", "1. e3 b6 2. Ba6"}},
        LinesCase{"BlackToMoveScoreTurnedToWhitesSide",
                  kAfterE3,
                  {Line(kAfterE3, {"b6", "Ba6", "Nxa6"}, 7, 14)},
                  {"Depth 7", "-1.4", "1... b6 2. Ba6 Nxa6"}},
        LinesCase{"ProvenWinForWhite",
                  kWhiteWins,
                  {Line(kWhiteWins, {"Ka1"}, 4, 30000, 7)},
                  {"Depth 4", "White wins in 7", "1. Ka1"}},
        LinesCase{"ProvenWinForBlackWithBlackToMove",
                  kAfterE3,
                  {Line(kAfterE3, {"b5"}, 11, 30000, 3)},
                  {"Depth 11", "Black wins in 3", "1... b5"}},
        LinesCase{"ThreeLinesInTheirOrderWhateverTheOrderTheyCameIn",
                  kStart,
                  {Line(kStart, {"c4"}, 6, -3, 0, 3), Line(kStart, {"e3", "b5"}, 6, 2, 0, 1),
                   Line(kStart, {"g3"}, 6, 0, 0, 2)},
                  {"Depth 6", "+0.2", "1. e3 b5", "1. g3", "1. c4"}},
        LinesCase{"DeeperIterationReplacesItsLine",
                  kStart,
                  {Line(kStart, {"e3"}, 5, 1), Line(kStart, {"c4", "b5"}, 6, -4)},
                  {"Depth 6", "-0.4", "1. c4 b5"}},
        LinesCase{"MoveThePositionDoesNotAllowEndsTheLine",
                  kStart,
                  {[] {
                      expert::Info info = Line(kStart, {"e3"}, 3, 0);
                      // Added to the pv directly, because `Line` takes only moves that ParseMove
                      // can read. The text must stop before it and keep "1. e3".
                      info.pv.push_back(MakeMove(0, 0, 7, 7)); // a rook through its pawns
                      return info;
                  }()},
                  {"Depth 3", "0.0", "1. e3"}},
        LinesCase{"BlackHasWonAndNothingIsSearched",
                  kBlackHasWon,
                  {Line(kStart, {"e3"}, 3, 0)},
                  {"Black has won"}},
        LinesCase{"SideWithoutAMoveHasWon", kWhiteHasNoMove, {}, {"White has won"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnalysisLinesPauseTest, PausedPageDropsItsLinesAndTakesNoneUntilReset) {
    AnalysisLines lines;
    lines.Reset(PositionOf(kStart));
    lines.Add(Line(kStart, {"e3"}, 3, 50));
    lines.Pause();
    EXPECT_EQ(lines.Text(), QStringList{"Paused while the computer thinks"});
    // A line can still arrive after the pause; it must neither replace the message nor become the
    // best line.
    lines.Add(Line(kStart, {"e3"}, 4, 50));
    EXPECT_EQ(lines.Text(), QStringList{"Paused while the computer thinks"});
    EXPECT_FALSE(lines.Best());
    lines.Reset(PositionOf(kStart));
    EXPECT_EQ(lines.Text(), QStringList{"Searching..."});
}

// An `Evaluation` is seen from White and counts 100 to a pawn, unlike the 10 of `expert::Info`;
// its second number is the moves to a proven win, negative when Black wins.
struct ShareCase {
    const char* name;
    Evaluation evaluation;
    double share;
};

// The solver's proven win stands below the search's lines, from its first arrival, until the
// page is reset or paused.
TEST(AnalysisLinesProvenTest, ProvenWinFollowsTheLinesUntilResetOrPause) {
    AnalysisLines lines;
    lines.Reset(PositionOf(kAfterE3));
    solver::SolveResult won;
    won.verdict = solver::Verdict::Win;
    won.attacker = won.sideToMove = Side1;
    // Only the moves are taken from `Line`, so the depth and score passed here play no part.
    won.line = Line(kAfterE3, {"b5", "Bxb5", "d6", "Bxe8"}, 4, 0).pv;
    lines.SetProven(won);
    EXPECT_EQ(lines.ProvenWinner(), Side1);
    // The line has four plies, two of them Black's (b5 and d6), hence "in 2"; White's last move
    // takes the king, which wins for Black.
    const QStringList proven = {"Proven: Black wins in 2", "1... b5 2. Bxb5 d6 3. Bxe8"};
    EXPECT_EQ(lines.Text(), QStringList{"Searching..."} + proven);
    lines.Add(Line(kAfterE3, {"b5"}, 3, 14));
    EXPECT_EQ(lines.Text(), (QStringList{"Depth 3", "-1.4", "1... b5"} + proven));
    lines.Pause();
    EXPECT_EQ(lines.ProvenWinner(), NoSide);
    lines.Reset(PositionOf(kAfterE3));
    // The pause has cleared the first win, so it is set again to give the next Reset something to
    // drop.
    lines.SetProven(won);
    lines.Reset(PositionOf(kAfterE3));
    EXPECT_EQ(lines.Text(), QStringList{"Searching..."});
}

TEST(EvaluationBarTest, WhitesShareOfEachEvaluation) {
    // The expected shares grow by 0.09 a pawn from 0.5: five pawns give 0.5 + 0.45 = 0.95, and
    // nine stay there. Only a proven win fills or empties the bar.
    const ShareCase cases[] = {
        {"level", {0, 0}, 0.5},
        {"a pawn up", {100, 0}, 0.59},
        {"a pawn down", {-100, 0}, 0.41},
        {"five pawns up", {500, 0}, 0.95},
        {"nine pawns up saturates", {900, 0}, 0.95},
        {"nine pawns down saturates", {-900, 0}, 0.05},
        {"White wins in 7", {30000, 7}, 1.0},
        {"Black wins in 2", {-30000, -2}, 0.0},
    };
    for (const ShareCase& c : cases)
        EXPECT_NEAR(WhiteShare(c.evaluation), c.share, 1e-9) << c.name;
}

TEST(EvaluationBarTest, WhitesRowsFillTheBarFromTheBottom) {
    EvaluationBar bar;
    bar.resize(EvaluationBar::BarWidth, 102); // 100 rows inside the frame
    const std::pair<double, int> cases[] = {{0.5, 50}, {0.95, 95}, {1.0, 100}, {0.0, 0}, {0.59, 59}};
    for (const auto& [share, rows] : cases) {
        bar.SetWhiteShare(share);
        EXPECT_EQ(bar.WhiteRows(), rows) << share;
    }
    // The bar still has the last case's share, 0.59, so about 41 rows at the top are Black's; at
    // 0.75 only 25 are. Row 35 lies between the two and changes colour, while row 90 is White's in
    // both. Another last case would need other rows.
    const QImage picture = bar.grab().toImage();
    bar.SetWhiteShare(0.75);
    const QImage three = bar.grab().toImage();
    // White below, Black above: the rows at a third of the height from the top change colour.
    EXPECT_NE(picture.pixel(6, 35), three.pixel(6, 35));
    EXPECT_EQ(three.pixel(6, 90), picture.pixel(6, 90));
}

class AnalysisPanelTest : public testing::Test {
  protected:
    AnalysisPanelTest() {
        // The factory is set before the panel is built, so that the panel gets a worker the test
        // controls and not a real thread.
        Platform().workers = &workers;
        panel = std::make_unique<AnalysisPanel>();
        panel->SetLimits({.depth = 3});
    }
    ~AnalysisPanelTest() override {
        // The panel goes first, while the seams it was built on are still in place; left to the
        // member destructors, it would outlive the reset.
        panel.reset();
        ResetPlatformSeams();
    }
    ManualWorker& Worker() { return *workers.newest; }
    /// The search runs to its depth and its lines come back through the event loop.
    void Deliver() {
        Worker().RunJob();
        // Results wait in the event queue after the job has run; without this call the panel would
        // still say "Searching...".
        QCoreApplication::processEvents();
    }

    ManualWorkerFactory workers{ManualWorker::Mode::OnDemand};
    std::unique_ptr<AnalysisPanel> panel;
};

TEST_F(AnalysisPanelTest, SearchesThePositionShownAndShowsItsDeepestLines) {
    panel->Follow(PositionOf(kStart), false);
    EXPECT_TRUE(panel->Runner().IsRunning());
    EXPECT_EQ(panel->Text(), QStringList{"Searching..."});
    Deliver();
    const QStringList text = panel->Text();
    // The rows are indexed below, so a shorter text has to end the test here. Row 2 is the best
    // line, after depth and evaluation.
    ASSERT_GE(text.size(), 3);
    EXPECT_EQ(text[0], "Depth 3");
    EXPECT_TRUE(text[2].startsWith("1. ")) << text[2].toStdString();
    EXPECT_FALSE(panel->Runner().IsRunning()) << "a search at its depth has ended";
}

TEST_F(AnalysisPanelTest, SamePositionGoesOnAndAnyChangeRestartsDroppingTheOldLines) {
    panel->Follow(PositionOf(kStart), false);
    panel->Follow(PositionOf(kStart), false);
    EXPECT_EQ(Worker().started, 1) << "the same position is not searched again";

    // The first search's lines are on their way when the position changes: they are dropped.
    Worker().RunJob();
    // The first search has run but its lines are still queued, as no events have been processed.
    // If the panel took them, the text below would show moves from the start position.
    panel->Follow(PositionOf(kAfterE3), false);
    QCoreApplication::processEvents();
    EXPECT_EQ(Worker().started, 2);
    EXPECT_EQ(panel->Text(), QStringList{"Searching..."});
    Deliver();
    // value(2) gives an empty string when the row is missing, so a short text fails the check
    // without an index out of range.
    EXPECT_TRUE(panel->Text().value(2).startsWith("1... ")) << panel->Text().join('|').toStdString();

    // Other rules are another search of the same board.
    panel->Follow(PositionOf(kAfterE3, 0), false);
    EXPECT_EQ(Worker().started, 3);
}

TEST_F(AnalysisPanelTest, ProvenWinOfTheSolverIsShownBelowTheLines) {
    panel->Follow(PositionOf(kWhiteWins), false);
    Deliver();
    const QStringList text = panel->Text();
    ASSERT_GE(text.size(), 2);
    // The proven win takes the last two rows, however many search lines stand above it. Rxa1 is
    // Black's ply, so the count stays at 1.
    EXPECT_EQ(text[text.size() - 2], "Proven: White wins in 1") << text.join('|').toStdString();
    EXPECT_EQ(text.back(), "1. Ka1 Rxa1");
    EXPECT_EQ(panel->WhiteShareNow(), 1.0);
}

TEST_F(AnalysisPanelTest, DecidedPositionIsSaidAndNotSearched) {
    panel->Follow(PositionOf(kWhiteHasNoMove), false);
    EXPECT_EQ(panel->Text(), QStringList{"White has won"});
    EXPECT_FALSE(panel->Runner().IsRunning());
    EXPECT_EQ(Worker().started, 0);
    EXPECT_EQ(panel->WhiteShareNow(), 1.0);
    // White is to move here, yet the share is 0.0: it follows the winner and not the side to move.
    panel->Follow(PositionOf(kBlackHasWon), false);
    EXPECT_EQ(panel->WhiteShareNow(), 0.0);
}

TEST_F(AnalysisPanelTest, StopAndTheComputersThoughtEndTheSearchUntilTheNextFollow) {
    panel->Follow(PositionOf(kStart), false);
    panel->Stop();
    EXPECT_FALSE(panel->Runner().IsRunning());
    // Gives anything left over from the stopped search its chance to arrive before the text is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->Text(), QStringList{"Searching..."}) << "nothing came from the stopped one";

    panel->Follow(PositionOf(kStart), false);
    EXPECT_EQ(Worker().started, 2) << "after a stop the same position is searched afresh";
    panel->PauseForComputer();
    EXPECT_FALSE(panel->Runner().IsRunning());
    // A new position alone does not end the pause: as long as the second argument is true, nothing
    // is searched and the bar rests at the middle.
    panel->Follow(PositionOf(kAfterE3), true);
    EXPECT_FALSE(panel->Runner().IsRunning());
    EXPECT_EQ(panel->Text(), QStringList{"Paused while the computer thinks"});
    EXPECT_EQ(panel->WhiteShareNow(), 0.5);

    // The reply has come: the new position is searched.
    panel->Follow(PositionOf(kStart), false);
    EXPECT_TRUE(panel->Runner().IsRunning());
    Deliver();
    EXPECT_EQ(panel->Text().value(0), "Depth 3");
}

} // namespace
