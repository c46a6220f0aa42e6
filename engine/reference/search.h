// The plain computer player, step by step: the yardstick that the fast search is tested against.
// Its generator, sort and search are its own, written apart from the fast engine's, which is
// what makes it a yardstick. The settings, the piece values, Evaluate and DetectGameEnd are the
// engine's (engine/settings.h, evaluate.h, gameend.h): one set of settings serves both searches,
// so the rules variant is set once, and Evaluate and DetectGameEnd are plain walks over the
// board that the fast search does not call (it keeps material and survivors move by move), so
// sharing them takes nothing from the comparison.
#pragma once

#include <cstdint>

#include "engine/rules/evaluate.h"
#include "engine/rules/gameend.h"
#include "engine/reference/board.h"
#include "engine/reference/movegen.h"
#include "engine/rules/scores.h"
#include "engine/rules/settings.h"

namespace reference {

/// At the root (root != 0) returns the chosen move, -1 when `side` has no move; elsewhere a
/// score from the root side's point of view. The board is restored before it returns.
int SearchMove(Board* board, int maximising, int side, int depth, int bound, int root);

/// Sorts scores[lo..hi] into non-increasing order, exchanging moves alongside. Not stable:
/// ties end up in exactly the order this quicksort leaves them, and the search takes the
/// first of the best, so the computer's choice among equal moves depends on it.
void SortByScore(int* scores, PackedMove* moves, int lo, int hi);

/// Calls of reference::SearchMove since the last reset, the roots included. A counter of its own:
/// ResetEngineState leaves it alone.
std::uint64_t SearchNodeCount();
void ResetSearchNodeCount();

} // namespace reference
