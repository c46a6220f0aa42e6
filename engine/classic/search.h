// The computer player: a depth-limited minimax over material with a single bound.
#pragma once

#include <cstdint>

#include "engine/rules/board.h"
#include "engine/rules/evaluate.h"
#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/rules/scores.h"
#include "engine/rules/settings.h"

/// At the root (root != 0) returns the chosen move, -1 when `side` has no move; elsewhere a
/// score from the root side's point of view. The board is not changed. A root search resets
/// the piece values and the winner; the winner is not that of any position searched, so
/// callers call DetectGameEnd after making the chosen move. For every board that CheckBoard
/// accepts, side 1 or 2, any depth >= 0 and any bound, the result and the node count are those
/// of the plain step-by-step search (engine/README.md).
int SearchMove(Board* board, int maximising, int side, int depth, int bound, int root);

/// Sorts scores[lo..hi] into non-increasing order, exchanging moves alongside. Not stable:
/// ties end up in exactly the order this quicksort leaves them, and the search takes the
/// first of the best, so the computer's choice among equal moves depends on it.
void SortByScore(int* scores, PackedMove* moves, int lo, int hi);

/// Calls of SearchMove since the last reset, the roots included.
std::uint64_t SearchNodeCount();
void ResetSearchNodeCount();

/// Puts every engine setting, the piece values and the node counter back to their
/// start-of-program values. For tests and tools; the game never calls it.
void ResetEngineState();
