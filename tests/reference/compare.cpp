#include "compare.h"

#include <cstring>

#include "engine/reference/search.h"
#include "engine/search.h"

void UseVariant(int variant) {
    SetRulesVariant(variant);
    ResetPieceValues();
}

SearchOutcome FastSearch(const Board& board, int side, int depth) {
    Board b = board;
    ResetSearchNodeCount();
    const PackedMove move = SearchMove(&b, 1, side, depth, RootBound, 1);
    return {move, SearchNodeCount(), std::memcmp(&b, &board, sizeof b) == 0};
}

SearchOutcome ReferenceSearch(const Board& board, int side, int depth) {
    Board b = board;
    reference::ResetSearchNodeCount();
    const PackedMove move = reference::SearchMove(&b, 1, side, depth, RootBound, 1);
    return {move, reference::SearchNodeCount(), std::memcmp(&b, &board, sizeof b) == 0};
}
