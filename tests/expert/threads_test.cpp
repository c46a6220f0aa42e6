// The Expert on several threads: the table that they share without a lock, one thread that
// stays the search it always was, and helpers that leave the first thread's results true.
// tools/tsan.sh runs these under ThreadSanitizer.
#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/expert/expertsearch.h"
#include "engine/expert/ttable.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"
#include "tests/expert/randomgames.h"

namespace {

using expert::Bound;
using expert::TranspositionTable;

// First each field is read back at the ends of its range, with scores close to the mate values,
// depths 0 and 127 and a key with its top bit set; then the replacement order within one bucket is
// checked.
TEST(SharedTable, KeepsEveryFieldAndAgesOutEarlierSearches) {
    TranspositionTable t(1);
    const struct {
        std::uint64_t key;
        int score, depth;
        Bound bound;
    } cases[] = {{0x1234'5678'9abc'def1, -31990, 3, Bound::Exact},
                 {0x0fed'cba9'8765'4321, 31999, 127, Bound::Lower},
                 {0x8000'0000'0000'0005, -7, 0, Bound::Upper}};
    for (const auto& c : cases) {
        // The mask makes a different move from each key: 0xdef1 gives 0x1e31, 0x4321 gives 0x0321
        // and 0x0005 stays 5.
        const auto move = static_cast<expert::Move>(c.key & 0x3f3f);
        t.Store(c.key, c.score, move, c.depth, c.bound);
        const auto e = t.Probe(c.key);
        ASSERT_TRUE(e) << c.key;
        EXPECT_EQ(e->key, c.key);
        EXPECT_EQ(e->score, c.score);
        EXPECT_EQ(e->move, move);
        EXPECT_EQ(e->depth, c.depth);
        EXPECT_EQ(e->bound, c.bound);
    }
    // Differs from the first key in its lowest bit alone, and must still miss.
    EXPECT_FALSE(t.Probe(0x1234'5678'9abc'def0));

    // Three keys of one bucket: within a search the deep result stays and the newest takes
    // the other slot; in the next search anything new replaces the old deep one.
    const std::uint64_t deep = 7, shallow = 7 | 1ull << 40, later = 7 | 2ull << 40;
    t.Clear();
    t.Store(deep, 10, expert::NullMove, 20, Bound::Exact);
    t.Store(shallow, 20, expert::NullMove, 1, Bound::Exact);
    // The entry of depth 20 holds its slot, so this one can only push out shallow, although both
    // have depth 1.
    t.Store(later, 30, expert::NullMove, 1, Bound::Exact);
    EXPECT_TRUE(t.Probe(deep));
    EXPECT_FALSE(t.Probe(shallow));
    EXPECT_TRUE(t.Probe(later));
    t.NewSearch();
    // After NewSearch the depth of 20 no longer protects the old entry. The new result takes its
    // slot, deep moves to the other one, and later, which was there, is lost.
    t.Store(shallow, 20, expert::NullMove, 1, Bound::Exact);
    EXPECT_TRUE(t.Probe(shallow));
    EXPECT_FALSE(t.Probe(later)) << "the old deep entry moved over the newest";
    EXPECT_TRUE(t.Probe(deep));
}

TEST(SharedTable, ThreadsStoringAtOnceNeverReadAnotherKeysData) {
    // A small table, so that the threads overwrite each other's slots all the time. Every
    // field is a function of the key: a slot torn between two writers would show it.
    TranspositionTable t(1);
    // Scores run from -10000 to 10000, and depths from 0 to 63 as only the top six bits remain.
    const auto scoreOf = [](std::uint64_t k) { return static_cast<int>(k % 20001) - 10000; };
    const auto depthOf = [](std::uint64_t k) { return static_cast<int>(k >> 58); };
    std::atomic<int> wrong{0}, hits{0};
    std::vector<std::thread> threads;
    for (int k = 0; k < 4; ++k)
        threads.emplace_back([&, k] {
            std::mt19937_64 rng(k);
            for (int i = 0; i < 100'000; ++i) {
                // The product wraps around at 64 bits and spreads 5000 small numbers over the
                // whole key, so the depth and move taken from the top bits vary too. The
                // multiplier is odd, so different numbers give different keys.
                const std::uint64_t key = rng() % 5000 * 0x9e37'79b9'7f4a'7c15ull;
                t.Store(key, scoreOf(key), static_cast<expert::Move>(key >> 48), depthOf(key),
                        Bound::Lower);
                const std::uint64_t other = rng() % 5000 * 0x9e37'79b9'7f4a'7c15ull;
                // A miss is fine, as the key may have been overwritten or not stored yet. Only a
                // hit with another key's data is wrong.
                if (const auto e = t.Probe(other)) {
                    ++hits;
                    if (e->score != scoreOf(other) || e->depth != depthOf(other) ||
                        e->move != static_cast<expert::Move>(other >> 48) ||
                        e->bound != Bound::Lower)
                        ++wrong;
                }
            }
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(wrong.load(), 0);
    // Without enough hits, the zero above would prove nothing.
    EXPECT_GT(hits.load(), 1000);
}

// Keeps every report, not just the last, so that two searches can be compared iteration by
// iteration.
struct Report {
    PackedMove move = NoMove;
    std::vector<expert::Info> infos;
};

Report SearchOnce(expert::Searcher& s, const Board& b, int side, int variant,
                  const expert::Limits& limits) {
    Report r;
    r.move = s.Search(b, side, variant, limits, {},
                      [&](const expert::Info& i) { r.infos.push_back(i); });
    return r;
}

TEST(ExpertThreads, OneThreadIsTheSameSearchAfterHelpersWereThere) {
    expert::Searcher fresh(2), used(2);
    EXPECT_EQ(fresh.Threads(), 1);
    used.SetThreads(4);
    EXPECT_EQ(used.Threads(), 4);
    const auto positions = RandomGamePositions(12, 4, 24, AllMustDie);
    // The same position comes first in the comparison below, so anything the four threads left
    // behind would have its best chance to show there.
    SearchOnce(used, positions[0].board, positions[0].side, AllMustDie, {.nodes = 20000});
    used.SetThreads(1);
    for (const SidedBoard& p : positions)
        for (const expert::Limits& limits :
             {expert::Limits{.nodes = 20000}, expert::Limits{.depth = 5}}) {
            const Report a = SearchOnce(fresh, p.board, p.side, AllMustDie, limits);
            const Report b = SearchOnce(used, p.board, p.side, AllMustDie, limits);
            EXPECT_EQ(a.move, b.move);
            // Must be an ASSERT, since the loop below indexes both lists by the size of the first.
            ASSERT_EQ(a.infos.size(), b.infos.size());
            for (std::size_t k = 0; k < a.infos.size(); ++k) {
                EXPECT_EQ(a.infos[k].nodes, b.infos[k].nodes);
                EXPECT_EQ(a.infos[k].score, b.infos[k].score);
                EXPECT_EQ(a.infos[k].pv, b.infos[k].pv);
            }
        }
}

// With helpers running, only what must hold whatever the timing is checked: the length of the
// forced win and that the move is legal.
TEST(ExpertThreads, HelpersLeaveTheForcedWinAndTheLegalMove) {
    Board b;
    SetStartPosition(&b);
    ApplyMove(&b, MakeMove(4, 6, 4, 5)); // e3: side 1 takes the king off in two
    expert::Searcher s(4);
    s.SetThreads(4);
    const Report won = SearchOnce(s, b, Side1, KingMustDie, {.nodes = 500000});
    ASSERT_FALSE(won.infos.empty());
    EXPECT_EQ(won.infos.back().mateIn, 2);

    for (const SidedBoard& p : RandomGamePositions(13, 3, 30, KingMustDie)) {
        Board copy = p.board;
        MoveList list;
        const int last = GenerateMoves(&copy, list, p.side);
        // Without a legal move there is nothing to look for. Positions already won are kept as
        // long as moves remain.
        if (last < 0) continue;
        const Report r = SearchOnce(s, p.board, p.side, KingMustDie, {.depth = 6});
        EXPECT_NE(std::find(list, list + last + 1, r.move), list + last + 1);
    }
}

TEST(ExpertThreads, StopEndsAllTheThreads) {
    Board b;
    SetStartPosition(&b);
    expert::Searcher s(2);
    s.SetThreads(3);
    std::atomic<bool> iterated{false};
    std::thread stopper([&] {
        while (!iterated.load())
            std::this_thread::yield();
        s.Stop();
    });
    // No limit is given, so only Stop can end this search; if it failed to, the test would hang
    // instead of reporting an error.
    const PackedMove m =
        s.Search(b, Side2, KingMustDie, {}, {}, [&](const expert::Info&) { iterated = true; });
    stopper.join();
    EXPECT_NE(m, NoMove);
}

} // namespace
