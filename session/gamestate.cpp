/*
 * Holds the one game state the process shares, and checks a square against the selected piece's
 * target moves.
 */
#include "session/gamestate.h"

#include <algorithm>

GameState gGameState;

// MoveHistory's slots are left as they are; with HistoryCount at 0 they go unread.
void ResetGameState() { gGameState = GameState{}; }

bool IsTargetSquare(const GameState& state, int file, int rank) {
    if (state.SelectedSquare == NoSquare) return false; // the list outlives its selection
    const PackedMove* end = state.TargetMoves + state.TargetCount;
    return std::any_of(state.TargetMoves, end, [&](PackedMove move) {
        return MoveToFile(move) == file && MoveToRank(move) == rank;
    });
}
