/*
 * Gives the fast and the reference root search one function shape, each run handing back the move
 * and the nodes counted by its own engine.
 */
#include "tools/engine/toolsearch.h"

#include "engine/reference/search.h"
#include "engine/classic/search.h"

namespace {

PackedMove RunGame(Board* board, int side, int depth, std::uint64_t* nodes) {
    // Without this reset the count would include earlier searches.
    ResetSearchNodeCount();
    const PackedMove move = SearchMove(board, 1, side, depth, RootBound, 1);
    *nodes = SearchNodeCount();
    return move;
}

PackedMove RunReference(Board* board, int side, int depth, std::uint64_t* nodes) {
    reference::ResetSearchNodeCount();
    const PackedMove move = reference::SearchMove(board, 1, side, depth, RootBound, 1);
    *nodes = reference::SearchNodeCount();
    return move;
}

} // namespace

ToolSearch GameSearch() { return {"fast", RunGame}; }
ToolSearch ReferenceSearch() { return {"reference", RunReference}; }
