#include "tools/engine/toolsearch.h"

#include "engine/search.h"

namespace {

PackedMove RunPlain(Board* board, int side, int depth, std::uint64_t* nodes) {
    ResetSearchNodeCount();
    const PackedMove move = SearchMove(board, 1, side, depth, RootBound, 1);
    *nodes = SearchNodeCount();
    return move;
}

} // namespace

ToolSearch PlainSearch() { return {"plain", RunPlain}; }
