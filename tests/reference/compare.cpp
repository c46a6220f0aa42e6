/*
 * Runs a SearchMove call on either engine and returns its result, node count and whether the board
 * was restored, ready to compare. FastSearch and ReferenceSearch fill in the root arguments and go
 * through FastCall and ReferenceCall. The variant is a shared setting, so UseVariant must come
 * before the calls.
 */
#include "compare.h"

#include <cstring>
#include <ostream>

#include "engine/reference/search.h"
#include "engine/classic/search.h"

void UseVariant(int variant) {
    SetRulesVariant(variant);
    ResetPieceValues();
}

SearchOutcome FastSearch(const Board& board, int side, int depth) {
    const CallOutcome o = FastCall(board, {1, side, depth, RootBound, 1});
    return {o.result, o.nodes, o.boardUnchanged};
}

SearchOutcome ReferenceSearch(const Board& board, int side, int depth) {
    const CallOutcome o = ReferenceCall(board, {1, side, depth, RootBound, 1});
    return {o.result, o.nodes, o.boardUnchanged};
}

CallOutcome FastCall(const Board& board, const SearchCall& c) {
    Board b = board;
    // The counter outlives a call, so without the reset nodes would add up across calls.
    ResetSearchNodeCount();
    const int result = SearchMove(&b, c.maximising, c.side, c.depth, c.bound, c.root);
    return {result, SearchNodeCount(), std::memcmp(&b, &board, sizeof b) == 0};
}

CallOutcome ReferenceCall(const Board& board, const SearchCall& c) {
    Board b = board;
    reference::ResetSearchNodeCount();
    const int result = reference::SearchMove(&b, c.maximising, c.side, c.depth, c.bound, c.root);
    return {result, reference::SearchNodeCount(), std::memcmp(&b, &board, sizeof b) == 0};
}

void PrintTo(const CallOutcome& o, std::ostream* os) {
    *os << "result " << o.result << ", " << o.nodes << " nodes"
        << (o.boardUnchanged ? "" : ", board changed");
}
