// The search must not touch the heap: this executable counts every operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/rules/perft.h"
#include "engine/classic/search.h"
#include "randompositions.h"

namespace {
std::size_t gAllocations = 0;
} // namespace

// Replaces the global operator new for the whole program; the library's array form calls it too.
// malloc(0) may return null, which would look like a failure, so an empty request asks for one
// byte.
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory comes from malloc above, so both forms of delete must use free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(Allocation, SearchesAndCountsAllocateNothing) {
    const std::vector<PlayedPosition> positions = RandomPositions(77, 20);
    // Read after the positions are built, since their vector allocates.
    const std::size_t counted = gAllocations;
    for (const PlayedPosition& p : positions) {
        SetRulesVariant(p.variant);
        Board b = p.board;
        SearchMove(&b, 1, p.sideToMove, 4, RootBound, 1);
        SearchMove(&b, 0, p.sideToMove, 2, 0, 0);
        MoveList list;
        GenerateMoves(&b, list, p.sideToMove);
        Perft(&b, p.sideToMove, 3, p.variant);
    }
    EXPECT_EQ(gAllocations, counted);
}

// Shows that the replacement is in use; otherwise the test above would pass without counting
// anything.
TEST(Allocation, TheCounterSeesAnAllocation) {
    const std::size_t before = gAllocations;
    static int* volatile kept; // so that the compiler cannot leave the allocation out
    kept = new int(1);
    delete kept;
    EXPECT_EQ(gAllocations, before + 1);
}

} // namespace
