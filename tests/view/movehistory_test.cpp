// The history table at its limit.
#include <gtest/gtest.h>

#include "session/gamestate.h"
#include "session/movehistory.h"

namespace {

// Splits n over two cells to keep each value small: 1005 becomes 5 and 10. The first cell gets a
// code from 11 to 16 that also depends on n.
Board Numbered(int n) {
    Board board{};
    board.cell[0][0] = static_cast<PieceCode>(11 + n % 6);
    board.cell[1][0] = static_cast<PieceCode>(n % 100);
    board.cell[2][0] = static_cast<PieceCode>(n / 100);
    return board;
}

// Undoes the split in Numbered: 5 + 100 * 10 = 1005.
int NumberOf(const Board& board) { return board.cell[1][0] + 100 * board.cell[2][0]; }

} // namespace

TEST(MoveHistory, KeepsTheNewest999AndGivesThemBackNewestFirst) {
    ResetGameState();
    ResetMoveHistory();
    // Six more than the table keeps, so positions 1 to 6 drop out and 7 is the oldest left.
    for (int n = 1; n <= 1005; ++n)
        PushPosition(Numbered(n));
    EXPECT_EQ(gGameState.HistoryCount, 999);
    // The spare rank and file of every slot stay untouched.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(MoveHistory.Slot[999][8][i], 0);
        EXPECT_EQ(MoveHistory.Slot[999][i][8], 0);
    }
    Board board;
    for (int n = 1005; n >= 7; --n) {
        ASSERT_TRUE(TakeBackPosition(&board));
        ASSERT_EQ(NumberOf(board), n);
        ASSERT_EQ(board.cell[0][0], 11 + n % 6);
    }
    const Board untouched = Numbered(3);
    board = untouched;
    // With the history empty, the call returns false and leaves the caller's board alone.
    EXPECT_FALSE(TakeBackPosition(&board));
    EXPECT_EQ(NumberOf(board), 3);
    EXPECT_EQ(gGameState.HistoryCount, 0);
}

TEST(MoveHistory, SlotAfterUndoIsReused) {
    ResetGameState();
    ResetMoveHistory();
    PushPosition(Numbered(1));
    PushPosition(Numbered(2));
    Board board;
    TakeBackPosition(&board);
    // Position 3 takes the place of 2, so undo then gives 3 and 1.
    PushPosition(Numbered(3));
    TakeBackPosition(&board);
    EXPECT_EQ(NumberOf(board), 3);
    TakeBackPosition(&board);
    EXPECT_EQ(NumberOf(board), 1);
}
