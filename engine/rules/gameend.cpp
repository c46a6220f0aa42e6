/*
 * Decides the winner by scanning for survivors, with one function storing the result and the
 * others returning it.
 */
#include "engine/rules/gameend.h"

#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"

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

int WinnerOf(const Board& board, int variant) {
    // With both kings gone under a non-zero variant, this earlier test makes side 1 the winner.
    if (!HasSurvivor(&board, Side1, variant)) return Side1;
    if (!HasSurvivor(&board, Side2, variant)) return Side2;
    return NoSide;
}

void DetectGameEnd(const Board* board, int variant) { SetWinner(WinnerOf(*board, variant)); }

int VerdictOf(const Board& board, int sideToMove, int variant) {
    // Tested before the move list because the side to move may still have moves after its opponent
    // has won.
    if (const int winner = WinnerOf(board, variant)) return winner;
    MoveList list;
    return GenerateMoves(&board, list, sideToMove) < 0 ? sideToMove : NoSide;
}
