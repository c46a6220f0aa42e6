// The fast engine against the plain one on positions from random play: every list, winner,
// score, chosen move and node count must be the same.
#include <gtest/gtest.h>

#include <cstring>

#include "compare.h"
#include "engine/reference/search.h"
#include "engine/search.h"
#include "randompositions.h"

namespace {

constexpr int Shards = 20;
constexpr int PositionsPerShard = 100;

void ExpectSameMoves(const Board& board, int side) {
    MoveList fast, plain;
    const int last = GenerateMoves(&board, fast, side);
    ASSERT_EQ(last, reference::GenerateMoves(&board, plain, side)) << "side " << side;
    for (int k = 0; k <= last; ++k)
        EXPECT_EQ(fast[k], plain[k]) << "side " << side << " entry " << k;
}

void ExpectSamePieceTargets(const Board& board) {
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            if (board.cell[f][r] == 0) continue;
            MoveList fast, plain;
            int fastCount = -1, plainCount = -2;
            ListPieceTargets(&board, f, r, fast, &fastCount);
            reference::ListPieceTargets(&board, f, r, plain, &plainCount);
            ASSERT_EQ(fastCount, plainCount) << "piece on (" << f << "," << r << ")";
            for (int k = 0; k < fastCount; ++k)
                EXPECT_EQ(fast[k], plain[k]);
        }
}

class ShallowDifferential : public testing::TestWithParam<int> {};

TEST_P(ShallowDifferential, ListsWinnersScoresAndChoicesAgreeAtDepthsZeroToFour) {
    for (const PlayedPosition& p : RandomPositions(1000 + GetParam() * 1000, PositionsPerShard)) {
        SCOPED_TRACE(p.name);
        UseVariant(p.variant);
        ExpectSameMoves(p.board, Side1);
        ExpectSameMoves(p.board, Side2);
        ExpectSamePieceTargets(p.board);
        for (int side : {Side1, Side2}) {
            for (int depth = 0; depth <= 4; ++depth) {
                const SearchOutcome fast = FastSearch(p.board, side, depth);
                const SearchOutcome plain = ReferenceSearch(p.board, side, depth);
                EXPECT_TRUE(fast.boardUnchanged);
                EXPECT_EQ(fast.move, plain.move) << "side " << side << " depth " << depth;
                EXPECT_EQ(fast.nodes, plain.nodes) << "side " << side << " depth " << depth;
            }
        }
    }
}

// Inner nodes called directly: a score instead of a move, from either kind of node, with a
// bound that cuts and one that does not.
TEST_P(ShallowDifferential, InnerNodesReturnTheSameScores) {
    for (const PlayedPosition& p : RandomPositions(1000 + GetParam() * 1000, PositionsPerShard)) {
        SCOPED_TRACE(p.name);
        UseVariant(p.variant);
        for (int side : {Side1, Side2})
            for (int maximising : {0, 1})
                for (int bound : {-RootBound, 0, RootBound})
                    for (int depth = 0; depth <= 2; ++depth) {
                        Board fastBoard = p.board, plainBoard = p.board;
                        EXPECT_EQ(
                            SearchMove(&fastBoard, maximising, side, depth, bound, 0),
                            reference::SearchMove(&plainBoard, maximising, side, depth, bound, 0))
                            << "side " << side << " maximising " << maximising << " bound " << bound
                            << " depth " << depth;
                    }
    }
}

INSTANTIATE_TEST_SUITE_P(RandomPlay, ShallowDifferential, testing::Range(0, Shards));

} // namespace
