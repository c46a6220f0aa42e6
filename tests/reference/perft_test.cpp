// The fast leaf count against the plain one, from the start and from random play.
#include <gtest/gtest.h>

#include "engine/rules/perft.h"
#include "engine/reference/perft.h"
#include "engine/rules/settings.h"
#include "randompositions.h"

namespace {

// Both counts walk the same board in turn, so each must put it back as it found it, or the next
// depth or side starts from a changed position. Depth 0 covers the count with no move to play.
TEST(PerftCrossCheck, StartPositionBothSidesBothVariants) {
    Board start;
    SetStartPosition(&start);
    for (int variant : {KingMustDie, AllMustDie})
        for (int side : {Side1, Side2})
            for (int depth = 0; depth <= 4; ++depth)
                EXPECT_EQ(Perft(&start, side, depth, variant),
                          reference::Perft(&start, side, depth, variant))
                    << "variant " << variant << " side " << side << " depth " << depth;
}

// Each count keeps its own copy through all three depths, so a board left changed by one cannot
// spoil the other's count.
TEST(PerftCrossCheck, RandomPlayPositions) {
    for (const PlayedPosition& p : RandomPositions(9000, 200)) {
        Board fast = p.board, plain = p.board;
        for (int depth = 1; depth <= 3; ++depth)
            ASSERT_EQ(Perft(&fast, p.sideToMove, depth, p.variant),
                      reference::Perft(&plain, p.sideToMove, depth, p.variant))
                << p.name << " depth " << depth;
    }
}

} // namespace
