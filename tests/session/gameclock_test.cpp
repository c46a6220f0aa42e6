// The game clock on a hand-set time source, its face, the PGN tag, and the time manager that
// gives the Expert its share of a clock.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/expert/timebudget.h"
#include "engine/rules/board.h"
#include "session/gameclock.h"

namespace {

// White (side 2) moves first, as in the game.
class ClockTest : public testing::Test {
  protected:
    std::int64_t now = 1'000'000; // any origin: only differences count
    GameClock clock{[this] { return now; }};
};

TEST_F(ClockTest, SideToMoveRunsAndEachMoveAddsTheIncrementToTheMover) {
    clock.Reset({60'000, 2'000});
    EXPECT_EQ(clock.Running(), 0) << "a reset clock stands still";
    now += 5'000;
    EXPECT_EQ(clock.Remaining(Side2), 60'000);

    clock.Run(Side2);
    now += 3'000;
    EXPECT_EQ(clock.Remaining(Side2), 57'000);
    EXPECT_EQ(clock.Remaining(Side1), 60'000);

    clock.MoveMade(Side2); // 57 s + 2 s, and Black's clock runs
    EXPECT_EQ(clock.Running(), Side1);
    now += 10'500;
    EXPECT_EQ(clock.Remaining(Side2), 59'000);
    EXPECT_EQ(clock.Remaining(Side1), 49'500);
    clock.MoveMade(Side1);
    EXPECT_EQ(clock.Remaining(Side1), 51'500);
    EXPECT_EQ(clock.Running(), Side2);
    clock.Run(Side2); // already running: it goes on from where it started
    now += 1'000;
    EXPECT_EQ(clock.Remaining(Side2), 58'000);
}

TEST_F(ClockTest, FlagFallsExactlyAtZeroAndTheLoserGetsNoIncrement) {
    clock.Reset({1'000, 5'000});
    clock.Run(Side2);
    now += 999;
    EXPECT_EQ(clock.FlaggedSide(), 0);
    EXPECT_EQ(clock.Remaining(Side2), 1);
    now += 1;
    EXPECT_EQ(clock.FlaggedSide(), Side2);
    now += 700;
    EXPECT_EQ(clock.Remaining(Side2), 0) << "never below zero";
    clock.MoveMade(Side2);
    EXPECT_EQ(clock.Remaining(Side2), 0) << "a move after the flag fell earns nothing";
    EXPECT_EQ(clock.FlaggedSide(), Side2);
}

TEST_F(ClockTest, StoppedClockKeepsItsTimeAndRunsOnFromThere) {
    clock.Reset({60'000, 0});
    clock.Run(Side1);
    now += 4'000;
    clock.Run(0); // a box is up
    now += 30'000;
    EXPECT_EQ(clock.Remaining(Side1), 56'000);
    EXPECT_EQ(clock.FlaggedSide(), 0);
    clock.Run(Side1);
    now += 1'000;
    EXPECT_EQ(clock.Remaining(Side1), 55'000);
}

TEST_F(ClockTest, WithoutAControlNothingRunsOrFalls) {
    clock.Reset({});
    clock.Run(Side2);
    EXPECT_EQ(clock.Running(), 0);
    now += 1'000'000;
    clock.MoveMade(Side2);
    EXPECT_EQ(clock.Running(), 0);
    EXPECT_EQ(clock.FlaggedSide(), 0);
    EXPECT_FALSE(clock.Enabled());
}

struct Face {
    std::int64_t ms;
    const char* shown;
};

TEST(ClockFace, MinutesAndSecondsWithTenthsUnderTenSeconds) {
    const Face faces[] = {
        {300'000, "5:00"}, {299'999, "4:59"}, {60'000, "1:00"},  {10'000, "0:10"},
        {9'999, "0:09.9"}, {9'400, "0:09.4"}, {950, "0:00.9"},  {99, "0:00.0"},
        {0, "0:00.0"},     {-20, "0:00.0"},   {5'400'000, "90:00"},
    };
    for (const Face& face : faces)
        EXPECT_EQ(FormatClock(face.ms), face.shown) << face.ms << " ms";
}

TEST(ClockFace, PgnTagIsSecondsPlusIncrementSeconds) {
    EXPECT_EQ(TimeControlTag({300'000, 3'000}), "300+3");
    EXPECT_EQ(TimeControlTag({60'000, 0}), "60+0");
    EXPECT_EQ(TimeControlTag({}), "-");
}

struct BudgetCase {
    const char* name;
    std::int64_t remaining, increment;
    int movesToGo;
    int budget;
};

TEST(MoveBudget, ShareOfTheClockAndMostOfTheIncrementCappedAndMarginKept) {
    const BudgetCase cases[] = {
        {"five minutes and three seconds", 300'000, 3'000, 0, 10'000 + 2'250 - 30},
        {"one minute, no increment", 60'000, 0, 0, 2'000 - 30},
        {"big increment capped at a fifth", 10'000, 30'000, 0, 2'000 - 30},
        {"moves to go given", 60'000, 0, 10, 6'000 - 30},
        {"last move before the control", 60'000, 0, 1, 12'000 - 30},
        {"a second and a tenth a move", 1'000, 100, 0, 108 - 30},
        {"no time at all", 0, 100, 0, 1},
        {"less than the margin", 20, 100, 0, 1},
    };
    for (const BudgetCase& c : cases)
        EXPECT_EQ(MoveBudget(c.remaining, c.increment, c.movesToGo), c.budget) << c.name;
}

TEST(MoveBudget, NeverMoreThanTheClockLessTheMarginAndNeverNoLimit) {
    for (std::int64_t remaining : {31, 50, 100, 200, 1'000, 5'000, 60'000, 3'600'000})
        for (std::int64_t increment : {0, 100, 1'000, 10'000, 60'000})
            for (int movesToGo : {0, 1, 2, 40}) {
                const int budget = MoveBudget(remaining, increment, movesToGo);
                EXPECT_GE(budget, 1);
                EXPECT_LE(budget, remaining - MoveSafetyMarginMs)
                    << remaining << "+" << increment << " to go " << movesToGo;
            }
}

// A tenth of a second a move on a clock spent down to almost nothing: the budget, plus the
// margin the move's hand-over may take, must leave time on the clock every move, and the
// clock must not drain away.
TEST(MoveBudget, TenthOfASecondAMoveKeepsTheClockAlive) {
    for (std::int64_t start : {60'000, 5'000, 300, 40}) {
        std::int64_t clock = start;
        for (int move = 0; move < 300; ++move) {
            clock -= MoveBudget(clock, 100) + MoveSafetyMarginMs;
            ASSERT_GT(clock, 0) << "from " << start << " ms, move " << move;
            clock += 100;
        }
        EXPECT_GT(clock, 2 * MoveSafetyMarginMs) << "from " << start << " ms";
    }
}

} // namespace
