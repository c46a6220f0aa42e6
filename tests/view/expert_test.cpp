// The Expert level in the view: the search on a worker that the test runs on demand, the move
// applied only when it comes back through the event loop, and every command during the thought.
#include <QCoreApplication>
#include <QTest>

#include "engine/expert/expertsearch.h"
#include "engine/rules/settings.h"
#include "platform/seams.h"
#include "tests/view/viewfixture.h"
#include "session/gamestate.h"

namespace {

constexpr expert::Limits kLimits{.nodes = 2000};

// What a fresh searcher plays with the same limits: node limits make it repeatable.
PackedMove ExpertMove(const Board& board, int side) {
    expert::Searcher searcher;
    return searcher.Search(board, side, GetRulesVariant(), kLimits);
}

class ExpertViewTest : public ViewTest {
  protected:
    ExpertViewTest() {
        Platform().workers = &workers;
        view->SetExpertLevel(true);
        view->SetExpertLimits(kLimits);
    }

    ManualWorker& Worker() { return *workers.newest; }

    /// The player's move e2-e3, after which the computer thinks.
    void PlayE3() {
        ClickSquare(4, 6);
        ClickSquare(4, 5);
    }
    static Board AfterE3() {
        Board board = StartBoard();
        ApplyMove(&board, MakeMove(4, 6, 4, 5));
        return board;
    }
    /// Lets the search finish and its move come back.
    void Deliver() {
        Worker().RunJob();
        QCoreApplication::processEvents();
    }
    bool WaitCursorShown() const {
        return view->testAttribute(Qt::WA_SetCursor) && view->cursor().shape() == Qt::WaitCursor;
    }

    ManualWorkerFactory workers{ManualWorker::Mode::OnDemand};
};

} // namespace

TEST_F(ExpertViewTest, ReplyIsSearchedAwayFromTheHandlerAndAppliedWhenItComesBack) {
    PlayE3();
    EXPECT_TRUE(view->IsThinking());
    EXPECT_TRUE(WaitCursorShown());
    EXPECT_EQ(view->GetBoard(), AfterE3());
    EXPECT_EQ(gGameState.LastMoveSquare, 405);
    EXPECT_EQ(gGameState.HistoryCount, 1);

    // The search has ended on its thread, but nothing changes until the event loop runs.
    Worker().RunJob();
    EXPECT_EQ(view->GetBoard(), AfterE3());
    EXPECT_TRUE(view->IsThinking());

    QCoreApplication::processEvents();
    const PackedMove reply = ExpertMove(AfterE3(), Side1);
    ASSERT_NE(reply, NoMove);
    Board expected = AfterE3();
    ApplyMove(&expected, reply);
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_EQ(gGameState.LastMoveSquare, MoveToFile(reply) * 100 + MoveToRank(reply));
    EXPECT_EQ(gGameState.Side1Next, 0);
    EXPECT_FALSE(view->IsThinking());
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_TRUE(sleeper.sleeps.empty());
}

TEST_F(ExpertViewTest, BoardTakesNoInputWhileTheComputerThinks) {
    PlayE3();
    ClickSquare(3, 6); // a piece of the player's
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    Deliver();
    ClickSquare(3, 6);
    EXPECT_EQ(gGameState.SelectedSquare, 306);
}

TEST_F(ExpertViewTest, HintIsSearchedForSide2AndLeavesTheBoardAlone) {
    view->OnGameHint();
    EXPECT_TRUE(view->IsThinking());
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    view->OnGameHint(); // asked again while it thinks: still the one search
    EXPECT_EQ(Worker().started, 1);
    Deliver();
    const PackedMove hint = ExpertMove(StartBoard(), Side2);
    EXPECT_EQ(gGameState.HintMove.FromFile, MoveFromFile(hint));
    EXPECT_EQ(gGameState.HintMove.FromRank, MoveFromRank(hint));
    EXPECT_EQ(gGameState.HintMove.ToFile, MoveToFile(hint));
    EXPECT_EQ(gGameState.HintMove.ToRank, MoveToRank(hint));
    EXPECT_EQ(view->GetBoard(), StartBoard());
    EXPECT_EQ(gGameState.HistoryCount, 0);
}

TEST_F(ExpertViewTest, AutoplayTicksWaitForTheSearchAndStoreSide2sPositionWhenItMoves) {
    view->OnGameAutoplay();
    Tick(); // the preset opening needs no search
    Board expected = StartBoard();
    ApplyMove(&expected, MakeMove(6, 1, 6, 2));
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_FALSE(view->IsThinking());

    Tick();
    EXPECT_TRUE(view->IsThinking());
    EXPECT_EQ(gGameState.HistoryCount, 0);
    Tick(); // while it thinks, further ticks do nothing
    EXPECT_EQ(Worker().started, 1);
    Deliver();
    const Board before = expected;
    ApplyMove(&expected, ExpertMove(before, Side2));
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_EQ(gGameState.HistoryCount, 1);
    EXPECT_EQ(gGameState.Side1Next, 1);
    EXPECT_TRUE(view->IsAutoplayTimerRunning());
    EXPECT_TRUE(sleeper.sleeps.empty());
}

// As at the other levels, Stop hands the player side 2: side 1, whose search it stopped,
// thinks once more and moves, and nothing comes after that.
TEST_F(ExpertViewTest, StopWhileSide1ThinksInAutoplayLetsItMoveOnceMore) {
    view->OnGameAutoplay();
    Tick();
    Tick();
    Deliver();
    Tick(); // side 1 thinks
    ASSERT_EQ(gGameState.Side1Next, 1);
    const Board before = view->GetBoard();
    view->OnGameStop();
    EXPECT_EQ(Worker().started, 3);
    EXPECT_TRUE(view->IsThinking());
    EXPECT_EQ(gGameState.AutoplayOn, 0);
    EXPECT_FALSE(view->IsAutoplayTimerRunning());
    Deliver();
    Board expected = before;
    ApplyMove(&expected, ExpertMove(before, Side1));
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_EQ(gGameState.Side1Next, 0);
    EXPECT_FALSE(view->IsThinking());
}

TEST_F(ExpertViewTest, MoveOfASearchThatWasStoppedIsDroppedEvenAfterANewOneStarted) {
    view->OnGameAutoplay();
    Tick();
    Tick(); // side 2 thinks
    const Board before = view->GetBoard();
    view->OnEditUndo(); // nothing to take back, but the search is stopped and its move queued
    EXPECT_FALSE(view->IsThinking());
    Tick(); // side 2 thinks again
    ASSERT_EQ(Worker().started, 2);
    Deliver(); // both moves arrive, the stopped search's first
    Board expected = before;
    ApplyMove(&expected, ExpertMove(before, Side2));
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_EQ(gGameState.HistoryCount, 1);
    EXPECT_EQ(gGameState.Side1Next, 1);
}

TEST_F(ExpertViewTest, ReplyThatEndsTheGameIsAnnouncedAndANewGameFollows) {
    // clang-format off
    SetBoard({
        "r......k",
        "........",
        ".K......",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    // clang-format on
    ClickSquare(1, 2);
    ClickSquare(0, 1); // the rook must take the king
    EXPECT_TRUE(GameMessages().empty());
    Deliver();
    EXPECT_EQ(GameMessages(), std::vector<QString>{"You won!"});
    EXPECT_EQ(view->GetBoard(), StartBoard());
    EXPECT_FALSE(view->IsThinking());
}

struct CommandCase {
    const char* name;
    void (CChessView::*command)();
    Board (*expected)(); // the board the command leaves
    int autoplayOn;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.name; }

Board AfterComputerStarts() {
    Board board = StartBoard();
    ApplyMove(&board, MakeMove(6, 1, 6, 2));
    return board;
}

Board Saved() {
    // clang-format off
    return BoardFrom({
        "....k...",
        "........",
        "..p.....",
        "........",
        "........",
        ".....P..",
        "........",
        "....K...",
    });
    // clang-format on
}

Board AfterE3Only() {
    Board board = StartBoard();
    ApplyMove(&board, MakeMove(4, 6, 4, 5));
    return board;
}

class CommandWhileThinkingTest : public ExpertViewTest,
                                 public testing::WithParamInterface<CommandCase> {};

TEST_P(CommandWhileThinkingTest, StopsTheSearchDoesWhatItDoesAndTheMoveNeverComes) {
    view->GetBoard() = Saved();
    view->OnGameSave();
    ASSERT_TRUE(FileErrors().empty());
    view->OnFileNew();
    PlayE3();
    ASSERT_TRUE(view->IsThinking());

    (view.get()->*GetParam().command)();
    EXPECT_FALSE(view->IsThinking());
    EXPECT_FALSE(WaitCursorShown());
    EXPECT_EQ(view->GetBoard(), GetParam().expected());
    Deliver();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->GetBoard(), GetParam().expected());
    EXPECT_EQ(gGameState.AutoplayOn, GetParam().autoplayOn);
    EXPECT_TRUE(GameMessages().empty());
}

// Stop ends autoplay; outside it the computer still owes its reply, and makes it.
TEST_F(ExpertViewTest, StopDuringTheReplyThinksAgainAndTheReplyComes) {
    PlayE3();
    ASSERT_TRUE(view->IsThinking());
    view->OnGameStop();
    EXPECT_TRUE(view->IsThinking());
    Deliver();
    EXPECT_FALSE(view->IsThinking());
    EXPECT_NE(view->GetBoard(), AfterE3Only());
    EXPECT_EQ(view->Record().Game().Moves().size(), 2u);
    EXPECT_EQ(gGameState.AutoplayOn, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Expert, CommandWhileThinkingTest,
    testing::Values(CommandCase{"New", &CChessView::OnFileNew, StartBoard, 0},
                    CommandCase{"ComputerStarts", &CChessView::OnGameComputerStarts,
                                AfterComputerStarts, 0},
                    CommandCase{"Undo", &CChessView::OnEditUndo, StartBoard, 0},
                    CommandCase{"Load", &CChessView::OnGameLoad, Saved, 0},
                    CommandCase{"Autoplay", &CChessView::OnGameAutoplay, StartBoard, 1},
                    CommandCase{"StopThinking", &CChessView::StopThinking, AfterE3Only, 0}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });
