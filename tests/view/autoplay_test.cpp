// Autoplay on the timer, Stop, and the games autoplay finishes.
#include <QTest>

#include "engine/rules/evaluate.h"
#include "engine/classic/search.h"
#include "tests/view/viewfixture.h"
#include "session/gamestate.h"
#include "session/movehistory.h"

namespace {

// History slots are indexed by file and then rank, like the cells of Board. Positions are counted
// from 1, so after a store the newest one is in slot HistoryCount.
Board StoredPosition(int slot) {
    Board board{};
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            board.cell[f][r] = static_cast<PieceCode>(MoveHistory.Slot[slot][f][r]);
    return board;
}

// Predicts the move a tick will play by running the search itself at the depth now set. The board
// comes by value, so the caller's copy stays as it was; the comparison relies on the same position
// giving the same move.
PackedMove Search(Board board, int side) {
    return SearchMove(&board, 1, side, GetSearchDepth(), RootBound, 1);
}

} // namespace

TEST_F(ViewTest, AutoplayRestartsThenAlternatesFromThePresetOpening) {
    // A move played by hand first makes the restart visible: autoplay must throw this game away.
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    view->OnGameAutoplay();
    EXPECT_EQ(view->GetBoard(), StartBoard());
    EXPECT_TRUE(view->IsAutoplayTimerRunning());
    EXPECT_EQ(gGameState.AutoplayOn, 1);

    Tick();
    Board expected = StartBoard();
    // The preset opening is side 1's g7 to g6, and its last-move square is 6 * 100 + 2 = 602. Side
    // 1's moves store nothing, so the history count stays 0.
    ApplyMove(&expected, MakeMove(6, 1, 6, 2));
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_EQ(gGameState.LastMoveSquare, 602);
    EXPECT_EQ(gGameState.FreshGame, 0);
    EXPECT_EQ(gGameState.Side1Next, 0);
    EXPECT_EQ(gGameState.HistoryCount, 0);

    // Then side 2, side 1, side 2: each side-2 tick first stores the position it moves in.
    for (int tick = 0; tick < 3; ++tick) {
        const int side = gGameState.Side1Next == 1 ? Side1 : Side2;
        const int storedBefore = gGameState.HistoryCount;
        // The expected move has to be worked out before the tick, while Side1Next still names the
        // side about to move and the board is the one it moves on.
        const PackedMove move = Search(expected, side);
        ASSERT_NE(move, NoMove);
        const Board before = expected;
        ApplyMove(&expected, move);
        Tick();
        EXPECT_EQ(view->GetBoard(), expected) << "tick " << tick + 2;
        EXPECT_EQ(gGameState.LastMoveSquare, MoveToFile(move) * 100 + MoveToRank(move));
        EXPECT_EQ(gGameState.Side1Next, side == Side2 ? 1 : 0);
        EXPECT_EQ(gGameState.HistoryCount, storedBefore + (side == Side2 ? 1 : 0));
        if (side == Side2) {
            EXPECT_EQ(StoredPosition(gGameState.HistoryCount), before);
        }
    }
    // One pause of 200 for the opening and one for each of the three moves after it.
    EXPECT_EQ(sleeper.sleeps, (std::vector<int>{200, 200, 200, 200}));
    EXPECT_TRUE(view->IsAutoplayTimerRunning());
}

TEST_F(ViewTest, TheTimerTicksByItself) {
    view->OnGameAutoplay();
    // Nothing here calls Tick. The history count first rises on the second tick, side 2's move, so
    // by then at least two moves have been made and slept on.
    EXPECT_TRUE(QTest::qWaitFor([] { return gGameState.HistoryCount >= 1; }, 10000));
    EXPECT_TRUE(sleeper.sleeps.size() >= 2);
}

TEST_F(ViewTest, StopOnSide1sTurnLetsSide1MoveOnce) {
    view->OnGameAutoplay();
    // Side 1's opening and side 2's first move, which leaves side 1 to move.
    Tick();
    Tick();
    ASSERT_EQ(gGameState.Side1Next, 1);
    Board expected = view->GetBoard();
    // Merely stopping here would leave the player facing the computer's turn, so Stop plays that
    // one move before it ends. The hint, set only to be seen cleared, goes to -1.
    ApplyMove(&expected, Search(expected, Side1));
    gGameState.HintMove = {0, 6, 0, 5};
    view->OnGameStop();
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_EQ(gGameState.Side1Next, 0);
    EXPECT_EQ(gGameState.AutoplayOn, 0);
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    EXPECT_FALSE(view->IsAutoplayTimerRunning());
}

TEST_F(ViewTest, StopOnSide2sTurnOnlyStops) {
    view->OnGameAutoplay();
    Tick();
    ASSERT_EQ(gGameState.Side1Next, 0);
    const Board before = view->GetBoard();
    view->OnGameStop();
    EXPECT_EQ(view->GetBoard(), before);
    EXPECT_EQ(gGameState.AutoplayOn, 0);
    EXPECT_FALSE(view->IsAutoplayTimerRunning());
    // The player takes over side 2.
    ClickSquare(4, 6);
    ClickSquare(4, 5);
    // Only the player's own move is stored; neither the opening before it nor the computer's reply
    // adds to the count.
    EXPECT_EQ(gGameState.HistoryCount, 1);
}

// It is side 1's turn in a fresh game, yet no opening is played: Stop makes side 1's move only
// when autoplay is on.
TEST_F(ViewTest, StopWithoutAutoplayChangesOnlyTheHint) {
    gGameState.HintMove = {0, 6, 0, 5};
    view->OnGameStop();
    EXPECT_EQ(view->GetBoard(), StartBoard());
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    EXPECT_EQ(gGameState.Side1Next, 1);
    EXPECT_EQ(gGameState.FreshGame, 1);
    EXPECT_TRUE(sleeper.sleeps.empty());
}

TEST_F(ViewTest, NewDuringAutoplayStopsTheTicksAndStopThenOpens) {
    view->OnGameAutoplay();
    Tick();
    Tick();
    view->OnFileNew();
    EXPECT_FALSE(view->IsAutoplayTimerRunning());
    // New ends the timer but leaves the flag on. Stop therefore still finds autoplay on at side
    // 1's turn in a fresh game, and plays the preset opening before clearing the flag.
    EXPECT_EQ(gGameState.AutoplayOn, 1);
    view->OnGameStop();
    Board expected = StartBoard();
    ApplyMove(&expected, MakeMove(6, 1, 6, 2));
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_EQ(gGameState.AutoplayOn, 0);
}

TEST_F(ViewTest, PresetOpeningIsSearchedWhenItsPawnIsNotThere) {
    view->OnGameAutoplay();
    // Set after autoplay starts, since starting restores the opening position. FreshGame is still
    // 1, but g7 is empty, so the tick has to search for side 1's move.
    SetBoard({
        "....k...",
        "p.......",
        "........",
        "........",
        "........",
        "........",
        "P.......",
        "....K...",
    });
    const Board before = view->GetBoard();
    Tick();
    Board expected = before;
    ApplyMove(&expected, Search(before, Side1));
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_EQ(gGameState.FreshGame, 0);
}

struct AutoplayEnd {
    const char* name;
    int variant;
    int side1Next;
    BoardPicture board;
    const char* message;
};
// GoogleTest prints this name in its failure messages in place of the raw bytes of the struct.
void PrintTo(const AutoplayEnd& c, std::ostream* out) { *out << c.name; }

class AutoplayEndTest : public ViewTest, public testing::WithParamInterface<AutoplayEnd> {};

TEST_P(AutoplayEndTest, NamesTheWinnerStopsTheTimerAndStartsANewGame) {
    const AutoplayEnd& end = GetParam();
    SetRulesVariant(end.variant);
    view->OnGameAutoplay();
    SetBoard(end.board);
    gGameState.FreshGame = 0;
    gGameState.Side1Next = end.side1Next;
    // Starts as true so that the test also fails when no message appears and whileUp never runs.
    bool timerRanDuringMessage = true;
    boxes.whileUp = [&] { timerRanDuringMessage = view->IsAutoplayTimerRunning(); };
    Tick();
    EXPECT_EQ(GameMessages(), std::vector<QString>{QString(end.message)});
    EXPECT_FALSE(timerRanDuringMessage);
    EXPECT_FALSE(view->IsAutoplayTimerRunning());
    // Finishing a game stops the timer only; the flag stays on, as it does after New.
    EXPECT_EQ(gGameState.AutoplayOn, 1);
    EXPECT_EQ(view->GetBoard(), StartBoard());
    EXPECT_EQ(gGameState.HistoryCount, 0);
}

// The first two cases share a board of two blocked pawns and differ only in the side to move:
// having no move wins. In the last two the side to move has a pawn that must take the enemy king,
// and the side that loses its king wins.
INSTANTIATE_TEST_SUITE_P(View, AutoplayEndTest,
                         testing::Values(AutoplayEnd{"Side1CannotMove",
                                                     AllMustDie,
                                                     1,
                                                     {
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "p.......",
                                                         "P.......",
                                                         "........",
                                                         "........",
                                                         "........",
                                                     },
                                                     "Black wins!"},
                                         AutoplayEnd{"Side2CannotMove",
                                                     AllMustDie,
                                                     0,
                                                     {
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "p.......",
                                                         "P.......",
                                                         "........",
                                                         "........",
                                                         "........",
                                                     },
                                                     "White wins!"},
                                         AutoplayEnd{"Side2MustTakeSide1sKing",
                                                     KingMustDie,
                                                     0,
                                                     {
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "...k....",
                                                         "....P...",
                                                         "........",
                                                         "........",
                                                         "K.......",
                                                     },
                                                     "Black wins!"},
                                         AutoplayEnd{"Side1MustTakeSide2sKing",
                                                     KingMustDie,
                                                     1,
                                                     {
                                                         ".......k",
                                                         "........",
                                                         "........",
                                                         "...p....",
                                                         "....K...",
                                                         "........",
                                                         "........",
                                                         "........",
                                                     },
                                                     "White wins!"}),
                         [](const testing::TestParamInfo<AutoplayEnd>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ViewTest, TicksMakeNoMoveWhileAFinishedGameIsAnnounced) {
    // The player ends the game during autoplay, with the timer still running.
    view->OnGameAutoplay();
    SetBoard({
        "p.......",
        "........",
        "........",
        "........",
        "........",
        "....k...",
        "...P....",
        ".......K",
    });
    gGameState.FreshGame = 0;
    Board duringMessage{};
    // Fires a tick while the message box is up, as the still running timer could. The board is
    // read at that moment, with the game just finished on show.
    boxes.whileUp = [&] {
        Tick();
        duringMessage = view->GetBoard();
    };
    ClickSquare(3, 6);
    // The pawn on d2 takes the king on e3, which wins for the computer under the rules in force.
    ClickSquare(4, 5);
    ASSERT_EQ(GameMessages(), std::vector<QString>{QString("I won!")});
    Board last = BoardFrom({
        "p.......",
        "........",
        "........",
        "........",
        "........",
        "....P...",
        "........",
        ".......K",
    });
    EXPECT_EQ(duringMessage, last);
    // A tick that moves would have left a sleep in the list.
    EXPECT_TRUE(sleeper.sleeps.empty());
}
