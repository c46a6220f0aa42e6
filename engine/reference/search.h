// The plain computer player, step by step: the yardstick that the fast search is tested against.
#pragma once

#include <cstdint>

#include "engine/reference/board.h"
#include "engine/reference/evaluate.h"
#include "engine/reference/gameend.h"
#include "engine/reference/movegen.h"
#include "engine/reference/settings.h"
#include "engine/scores.h"

namespace reference {

/// At the root (root != 0) returns the chosen move, -1 when `side` has no move; elsewhere a
/// score from the root side's point of view. The board is restored before it returns.
int SearchMove(Board* board, int maximising, int side, int depth, int bound, int root);

/// Sorts scores[lo..hi] into non-increasing order, exchanging moves alongside. Not stable:
/// ties end up in exactly the order this quicksort leaves them, and the search takes the
/// first of the best, so the computer's choice among equal moves depends on it.
void SortByScore(int* scores, PackedMove* moves, int lo, int hi);

/// Calls of SearchMove since the last reset, the roots included.
std::uint64_t SearchNodeCount();
void ResetSearchNodeCount();

} // namespace reference
