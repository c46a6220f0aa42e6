// The Expert's time: the soft and hard limits of a move under a clock or a fixed time, the time
// manager's reaction to what the iterations find, and a search on a fake clock that never runs
// past its hard limit and answers a lone move at once.
#include "engine/expert/timemanager.h"

#include <atomic>
#include <memory>

#include <gtest/gtest.h>

#include "engine/expert/expertsearch.h"
#include "engine/expert/timebudget.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"
#include "tests/expert/randomgames.h"

namespace {

constexpr int Overhead = 30;

TEST(ClockMoveTime, SoftWithinHardAndTheClockKeepsAReserve) {
    for (std::int64_t remaining : {1, 20, 31, 50, 100, 300, 1'000, 10'000, 60'000, 3'600'000})
        for (std::int64_t increment : {0, 100, 1'000, 30'000})
            for (int movesToGo : {0, 1, 2, 3, 10, 40}) {
                const MoveTime t = ClockMoveTime(remaining, increment, movesToGo, Overhead);
                const std::string what = std::to_string(remaining) + "+" +
                                         std::to_string(increment) + " to go " +
                                         std::to_string(movesToGo);
                EXPECT_GE(t.softMs, 1) << what;
                EXPECT_LE(t.softMs, t.hardMs) << what;
                if (remaining <= Overhead + 1) {
                    EXPECT_EQ(t.hardMs, 1) << what;
                    continue;
                }
                // Even a search that runs to its hard limit leaves a quarter of the clock,
                // beyond the hand-over, for the moves after it.
                EXPECT_LE(t.hardMs, (remaining - Overhead) * 3 / 4) << what;
            }
}

TEST(ClockMoveTime, MovesToGoShareTheClock) {
    // Fewer moves before the clock is refilled: more for each of them.
    int previous = 0;
    for (int movesToGo : {40, 20, 10, 5, 2, 1}) {
        const MoveTime t = ClockMoveTime(60'000, 0, movesToGo, Overhead);
        EXPECT_GT(t.softMs, previous) << movesToGo;
        previous = t.softMs;
    }
    // Ten moves to go on a minute: about six seconds each, less the hand-over.
    const MoveTime ten = ClockMoveTime(60'000, 0, 10, Overhead);
    EXPECT_NEAR(ten.softMs, 6'000 - Overhead, 10);
    // Spending the hard limit on every move still reaches the control with time on the clock,
    // whenever the clock can pay for the hand-overs at all.
    for (std::int64_t start : {100, 500, 1'500, 5'000, 60'000})
        for (int movesToGo : {1, 2, 5, 40}) {
            if (start <= (Overhead + 1) * movesToGo) continue;
            std::int64_t clock = start;
            for (int left = movesToGo; left > 0; --left) {
                clock -= ClockMoveTime(clock, 0, left, Overhead).hardMs + Overhead;
                ASSERT_GT(clock, 0) << start << " ms, " << movesToGo << " to go, " << left;
            }
        }
}

TEST(ClockMoveTime, LowTimeWithAnIncrementNeverRunsOut) {
    // The worst case, every move to its hard limit plus the whole hand-over, on a clock that
    // starts anywhere from a minute to almost nothing: the increment keeps it alive.
    for (std::int64_t start : {60'000, 1'000, 200, 40})
        for (std::int64_t increment : {50, 100, 1'000}) {
            std::int64_t clock = start;
            for (int move = 0; move < 300; ++move) {
                clock -= ClockMoveTime(clock, increment, 0, Overhead).hardMs + Overhead;
                ASSERT_GT(clock, 0) << start << "+" << increment << ", move " << move;
                clock += increment;
            }
            EXPECT_GT(clock, increment) << start << "+" << increment;
        }
}

TEST(FixedMoveTime, AllOfItLessTheOverheadUpToATwentiethAndNeverMore) {
    const struct {
        std::int64_t movetime;
        int overhead, limit;
    } cases[] = {{1'000, 30, 970}, {100, 0, 100},  {100, 30, 95}, {200, 30, 190},
                 {2'000, 30, 1'970}, {30, 30, 29}, {5, 30, 5},    {1, 30, 1}};
    for (const auto& c : cases) {
        const MoveTime t = FixedMoveTime(c.movetime, c.overhead);
        EXPECT_EQ(t.hardMs, c.limit) << c.movetime;
        EXPECT_EQ(t.softMs, c.limit) << c.movetime;
        EXPECT_LE(t.hardMs, c.movetime);
    }
}

// A clock that only moves when a test moves it.
struct FakeClock {
    std::shared_ptr<std::atomic<std::int64_t>> now = std::make_shared<std::atomic<std::int64_t>>(0);
    expert::MillisecondClock Reader() const {
        return [now = now] { return now->load(); };
    }
    void Advance(std::int64_t ms) const { *now += ms; }
};

TEST(TimeManager, WaveringAndFallingBuyTimeForcedLinesSaveIt) {
    const FakeClock clock;
    expert::TimeManager t;
    t.Start(clock.Reader(), 100, 400);
    t.Iteration(1, 50, 0);
    EXPECT_EQ(t.SoftLimit(), 100) << "a first iteration changes nothing";
    t.Iteration(2, 50, 0);
    const int wavering = t.SoftLimit();
    EXPECT_GT(wavering, 100);
    t.Iteration(3, 50, 0);
    t.Iteration(4, 50, 0);
    EXPECT_LE(t.SoftLimit(), 200) << "a new best move every iteration at most doubles it";
    for (int k = 0; k < 8; ++k)
        t.Iteration(4, 50, 0);
    EXPECT_EQ(t.SoftLimit(), 100) << "a best move that holds brings it back";
    t.Iteration(4, -100, 0);
    EXPECT_GT(t.SoftLimit(), 150) << "the score fell by 150";
    t.Iteration(4, -100, 0);
    EXPECT_EQ(t.SoftLimit(), 100);
    t.Iteration(4, -100, 2);
    EXPECT_EQ(t.SoftLimit(), 50) << "the next two plies are forced";

    // Never past the hard limit, however much the iterations ask for.
    t.Start(clock.Reader(), 300, 400);
    t.Iteration(1, 500, 0);
    t.Iteration(2, -500, 0);
    EXPECT_EQ(t.SoftLimit(), 400);
    // A fixed time a move is spent whole: nothing saved carries over to the next move.
    t.Start(clock.Reader(), 400, 400);
    t.Iteration(1, 0, 2);
    EXPECT_EQ(t.SoftLimit(), 400);

    t.Start(clock.Reader(), 100, 400);
    t.Iteration(1, 0, 0);
    EXPECT_TRUE(t.StartNext());
    clock.Advance(100);
    EXPECT_FALSE(t.StartNext());
    EXPECT_FALSE(t.HardLimitReached());
    clock.Advance(300);
    EXPECT_TRUE(t.HardLimitReached());
}

TEST(TimeManager, WithoutAClockOnlyTheSearchsOwnLimitsEndIt) {
    const FakeClock clock;
    expert::TimeManager t;
    t.Start(clock.Reader(), 0, 0);
    t.OneMove();
    t.Iteration(1, 0, 3);
    clock.Advance(1'000'000);
    EXPECT_TRUE(t.StartNext());
    EXPECT_FALSE(t.HardLimitReached());
    // A hard limit alone: the soft one is three fifths of it, as the Expert always had.
    t.Start(clock.Reader(), 0, 1000);
    EXPECT_EQ(t.SoftLimit(), 600);
}

// A clock that moves a millisecond each time it is read: the search's own reading of the time
// is then the measure, the same on any machine.
expert::MillisecondClock Ticking(std::shared_ptr<std::atomic<std::int64_t>> reads) {
    return [reads] { return reads->fetch_add(1); };
}

TEST(ExpertTime, ASearchNeverPassesItsHardLimit) {
    for (int threads : {1, 3}) {
        for (const SidedBoard& p : RandomGamePositions(5, 3, 12, KingMustDie)) {
            auto reads = std::make_shared<std::atomic<std::int64_t>>(0);
            expert::Searcher s(4);
            s.SetThreads(threads);
            s.SetClock(Ticking(reads));
            const expert::Limits limits{.milliseconds = 40, .softMilliseconds = 40};
            const PackedMove m = s.Search(p.board, p.side, KingMustDie, limits);
            MoveList list;
            Board b = p.board;
            if (GenerateMoves(&b, list, p.side) < 0) continue;
            EXPECT_NE(m, NoMove);
            // Started at read 0; the reads after the limit are the one that saw it and the
            // last iteration's report, if it had just finished.
            EXPECT_LE(reads->load(), 40 + 2) << threads << " threads";
        }
    }
}

TEST(ExpertTime, ALoneMoveIsAnsweredAtOnceUnderAClock) {
    // Side 2's pawn on e7 has one move, a promotion; side 1 has a lone king. And a position
    // where a capture is compulsory and only one is there.
    Board promotion{};
    promotion.cell[4][1] = Side2 * 10 + Pawn;
    promotion.cell[0][7] = Side1 * 10 + King;
    Board capture;
    SetStartPosition(&capture);
    ApplyMove(&capture, MakeMove(4, 6, 4, 4)); // e4
    ApplyMove(&capture, MakeMove(3, 1, 3, 3)); // d5: e4xd5 is side 2's only move
    for (const Board& b : {promotion, capture}) {
        MoveList list;
        Board copy = b;
        ASSERT_EQ(GenerateMoves(&copy, list, Side2), 0);
        auto reads = std::make_shared<std::atomic<std::int64_t>>(0);
        expert::Searcher s(1);
        s.SetClock(Ticking(reads));
        int reports = 0;
        const PackedMove m =
            s.Search(b, Side2, AllMustDie, {.milliseconds = 60'000, .softMilliseconds = 20'000}, {},
                     [&](const expert::Info& info) {
                         ++reports;
                         EXPECT_EQ(info.depth, 1);
                     });
        EXPECT_EQ(m, list[0]);
        EXPECT_EQ(reports, 1);
        EXPECT_LT(reads->load(), 5);
    }
}

} // namespace
