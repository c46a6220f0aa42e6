/*
 * Finds the winner by scanning the board for survivors, and leaves it in the shared winner
 * setting.
 */
#include "engine/reference/gameend.h"

#include "engine/reference/settings.h"

namespace reference {

namespace {

bool HasSurvivor(const Board* b, int side, int variant) {
    const int king = side * 10 + King;
    for (int f = 0; f < EngineSettings::BoardDimension; ++f)
        for (int r = 0; r < EngineSettings::BoardDimension; ++r) {
            const int code = b->cell[f][r];
            if (variant != 0 ? code == king : SideOf(code) == side) return true;
        }
    return false;
}

} // namespace

void DetectGameEnd(const Board* board, int variant) {
    // Each side's loss is assumed, then withdrawn if a survivor turns up; with neither side
    // surviving, the result stays 1.
    SetWinner(1);
    if (HasSurvivor(board, Side1, variant)) SetWinner(0);
    if (GetWinner() == 1) return;
    SetWinner(2);
    if (HasSurvivor(board, Side2, variant)) SetWinner(0);
}

} // namespace reference
