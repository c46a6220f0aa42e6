// Running the fast engine and the plain one side by side on the same position.
#pragma once

#include <cstdint>

#include "engine/board.h"

/// Puts both engines (they share one set of settings) under `variant` with freshly reset piece
/// values.
void UseVariant(int variant);

struct SearchOutcome {
    PackedMove move;
    std::uint64_t nodes;
    bool boardUnchanged;
    bool operator==(const SearchOutcome&) const = default;
};

/// The root search of the game, SearchMove(board, 1, side, depth, 200000000, 1).
SearchOutcome FastSearch(const Board& board, int side, int depth);
SearchOutcome ReferenceSearch(const Board& board, int side, int depth);
