// Leaf counts of the move tree against figures known from other implementations.
#include "engine/rules/perft.h"

#include <gtest/gtest.h>

#include "tests/engine/boardpicture.h"

namespace {

struct PerftCase {
    const char* name;
    bool afterE4; // (4,6)->(4,4) played, side 1 to move
    int variant;
    int depth;
    std::uint64_t leaves;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const PerftCase& c, std::ostream* os) { *os << c.name; }

// EngineTest is already a fixture, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in ::testing::Test a second time.
class PerftTest : public EngineTest, public ::testing::WithParamInterface<PerftCase> {};

TEST_P(PerftTest, CountsTheseLeaves) {
    const PerftCase& c = GetParam();
    Board b = StartBoard();
    int side = 2;
    if (c.afterE4) {
        ApplyMove(&b, MakeMove(4, 6, 4, 4));
        side = 1;
    }
    // Perft works through a pointer to a board it may change; comparing with this copy shows that
    // the caller gets the position back as it was.
    const Board before = b;
    EXPECT_EQ(Perft(&b, side, c.depth, c.variant), c.leaves);
    EXPECT_TRUE(SameBoard(b, before));
}

// From the start the variants agree through depth 5 and part at depth 6, where AllMustDie has 645
// more leaves, because lines in which a king fell earlier go on there. With the first move already
// played they part one ply sooner: 2173605 against 2173452. The lambda makes each name part of the
// test's name, so names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerftTest,
    ::testing::Values(PerftCase{"StartDepth0", false, KingMustDie, 0, 1},
                      PerftCase{"StartKing1", false, KingMustDie, 1, 20},
                      PerftCase{"StartKing2", false, KingMustDie, 2, 400},
                      PerftCase{"StartKing3", false, KingMustDie, 3, 8067},
                      PerftCase{"StartKing4", false, KingMustDie, 4, 153299},
                      PerftCase{"StartKing5", false, KingMustDie, 5, 2736526},
                      PerftCase{"StartAll1", false, AllMustDie, 1, 20},
                      PerftCase{"StartAll2", false, AllMustDie, 2, 400},
                      PerftCase{"StartAll3", false, AllMustDie, 3, 8067},
                      PerftCase{"StartAll4", false, AllMustDie, 4, 153299},
                      PerftCase{"StartAll5", false, AllMustDie, 5, 2736526},
                      // Kings fall from ply 5 on: a captured king ends the line there.
                      PerftCase{"StartKing6", false, KingMustDie, 6, 46382796},
                      PerftCase{"StartAll6", false, AllMustDie, 6, 46383441},
                      PerftCase{"AfterE4King1", true, KingMustDie, 1, 20},
                      PerftCase{"AfterE4King2", true, KingMustDie, 2, 425},
                      PerftCase{"AfterE4King3", true, KingMustDie, 3, 7882},
                      PerftCase{"AfterE4King4", true, KingMustDie, 4, 133603},
                      PerftCase{"AfterE4King5", true, KingMustDie, 5, 2173452},
                      PerftCase{"AfterE4All5", true, AllMustDie, 5, 2173605}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Perft, GameEndingMoveCountsOneAtTheLastPlyAndNothingBefore) {
    // Side 1's king must take side 2's king: one leaf at depth 1, and no leaves deeper.
    Board b = BoardFromRanks({

        "k.......",
        ".K......",
        "........",
        "........",
        "........",
        "........",
        "........",
        "P.......",

    });
    // The same board serves all three calls, so the later two counts also depend on Perft having
    // restored it after the earlier ones.
    EXPECT_EQ(Perft(&b, 1, 1, KingMustDie), 1u);
    EXPECT_EQ(Perft(&b, 1, 2, KingMustDie), 0u);
    EXPECT_EQ(Perft(&b, 1, 2, AllMustDie), 1u) << "the pawn plays on under AllMustDie";
}

} // namespace
