/*
 * Keeps the undo positions as a stack: PushPosition writes above the newest slot, TakeBackPosition
 * reads the newest and steps down. The count lives in gGameState, so table and count must change
 * together.
 */
#include "session/movehistory.h"

#include <cstring>

#include "session/gamestate.h"

MoveHistoryTable MoveHistory;

void PushPosition(const Board& board) {
    int& count = gGameState.HistoryCount;
    if (count == HistoryCapacity) {
        // A long autoplay game can get here: keep the newest positions, Undo wants those.
        std::memmove(&MoveHistory.Slot[1], &MoveHistory.Slot[2],
                     sizeof(MoveHistory.Slot[0]) * (HistoryCapacity - 1));
        // Slots 2 to 999 now sit in 1 to 998; the count drops to 998 so that the new position
        // lands in 999.
        --count;
    }
    ++count;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            MoveHistory.Slot[count][f][r] = board.cell[f][r];
}

bool TakeBackPosition(Board* board) {
    int& count = gGameState.HistoryCount;
    if (count == 0) return false;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            board->cell[f][r] = static_cast<PieceCode>(MoveHistory.Slot[count][f][r] & 0xFF);
    --count;
    return true;
}

void ResetMoveHistory() {
    std::memset(&MoveHistory, 0, sizeof MoveHistory);
    gGameState.HistoryCount = 0;
}
