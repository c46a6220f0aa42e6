// The root search that the engine tool's search, batch and bench commands run. Behind one
// small interface so that another search can stand in for the plain one.
#pragma once

#include <cstdint>

#include "engine/board.h"

struct ToolSearch {
    const char* name;
    /// The move that the root search chooses for `side` under the rules variant in force
    /// (-1 when there is none), with the number of nodes it visited in `nodes`.
    PackedMove (*run)(Board* board, int side, int depth, std::uint64_t* nodes);
};

/// SearchMove(board, 1, side, depth, 200000000, 1), counting its calls.
ToolSearch PlainSearch();
