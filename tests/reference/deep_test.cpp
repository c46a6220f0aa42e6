// Hard level: the chosen move and the node count at depth 6, fast against plain.
#include <gtest/gtest.h>

#include "compare.h"
#include "randompositions.h"

namespace {

void ExpectSameDeepChoice(const PlayedPosition& p) {
    SCOPED_TRACE(p.name);
    UseVariant(p.variant);
    const SearchOutcome fast = FastSearch(p.board, p.sideToMove, 6);
    const SearchOutcome plain = ReferenceSearch(p.board, p.sideToMove, 6);
    EXPECT_TRUE(fast.boardUnchanged);
    EXPECT_EQ(fast.move, plain.move);
    EXPECT_EQ(fast.nodes, plain.nodes);
}

// Fifty positions, one test each so that they run in parallel.
class DeepSample : public testing::TestWithParam<int> {};
TEST_P(DeepSample, SameChoiceAtDepthSix) {
    ExpectSameDeepChoice(RandomPositions(20000, 50)[GetParam()]);
}
INSTANTIATE_TEST_SUITE_P(RandomPlay, DeepSample, testing::Range(0, 50));

} // namespace
