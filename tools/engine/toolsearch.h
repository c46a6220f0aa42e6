// The root searches that the engine tool runs: the game's fast search, and the plain
// reference search that bench compares it with. Behind one small interface so that one can
// stand in for the other.
#pragma once

#include <cstdint>

#include "engine/rules/board.h"

struct ToolSearch {
    const char* name;
    /// The move that the root search chooses for `side` under the rules variant in force
    /// (-1 when there is none), with the number of nodes it visited in `nodes`.
    PackedMove (*run)(Board* board, int side, int depth, std::uint64_t* nodes);
};

/// SearchMove(board, 1, side, depth, 200000000, 1), counting its calls: the game's search.
ToolSearch GameSearch();

/// The same call of the plain reference engine, which shares the game's rules variant.
ToolSearch ReferenceSearch();
