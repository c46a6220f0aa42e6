// The time a UCI "go" gives the Expert: which clock and increment count for the side to move,
// "movestogo", "movetime" less the Move Overhead, and the Threads option.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/rules/board.h"
#include "tools/engine/ucigo.h"
#include "tools/engine/ucisession.h"

namespace {

TEST(UciTime, EachSideSpendsItsOwnClockAndMovetimeLessTheOverhead) {
    // White is Side2 and Black is Side1. The expected clock budgets come from ClockMoveTime
    // itself, so these cases check which clock, increment and move count are passed on, not how
    // large the budget is. A 0 as third argument stands for no "movestogo". A movetime sets both
    // limits alike, and 800 holds even with 100 on the clock.
    const struct {
        const char* name;
        std::vector<std::string> words;
        int side, overhead;
        MoveTime expected;
    } cases[] = {
        {"white's clock",
         {"wtime", "60000", "btime", "1000", "winc", "500"},
         Side2,
         30,
         ClockMoveTime(60000, 500, 0, 30)},
        {"black's clock",
         {"wtime", "60000", "btime", "1000", "binc", "100"},
         Side1,
         30,
         ClockMoveTime(1000, 100, 0, 30)},
        {"moves to go",
         {"wtime", "9000", "btime", "9000", "movestogo", "3"},
         Side2,
         50,
         ClockMoveTime(9000, 0, 3, 50)},
        {"movetime", {"movetime", "500"}, Side1, 30, {475, 475}},
        {"movetime over the clock", {"movetime", "800", "wtime", "100"}, Side2, 0, {800, 800}},
        {"no time", {"depth", "5"}, Side2, 30, {0, 0}},
    };
    for (const auto& c : cases) {
        const GoLimits limits = LimitsOf(ParseGo(c.words), c.side, c.overhead);
        EXPECT_EQ(limits.softMilliseconds, c.expected.softMs) << c.name;
        EXPECT_EQ(limits.hardMilliseconds, c.expected.hardMs) << c.name;
    }
    // With one move before the clock is refilled there is more to spend on it than with 20.
    const GoCommand last = ParseGo({"wtime", "20000", "btime", "20000", "movestogo", "1"});
    const GoCommand many = ParseGo({"wtime", "20000", "btime", "20000", "movestogo", "20"});
    // The clocks are equal, so the difference comes from "movestogo" alone: 1 move left must get
    // more than four times the soft limit of 20.
    EXPECT_GT(LimitsOf(last, Side2).softMilliseconds, 4 * LimitsOf(many, Side2).softMilliseconds);
}

// Returns the output unfiltered, because the test below looks for both a move and error lines.
std::string Session(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    RunUciSession(in, out);
    return out.str();
}

TEST(UciThreads, ThreadsAreSetWithinTheCoresAndTheSearchStillAnswers) {
    const std::string out = Session("setoption name Threads value 2\n"
                                    "position startpos moves e2e3 b7b5\ngo depth 4\n"
                                    "setoption name Threads value 0\n"
                                    "setoption name Threads value 100000\n");
    EXPECT_NE(out.find("bestmove "), std::string::npos) << out;
    // The text stops before the upper bound, which depends on the machine.
    EXPECT_NE(out.find("info string error setoption: Threads must be 1 to "), std::string::npos);
    // The opening quote matters: without it the 0 at the end of '100000' would match too.
    EXPECT_NE(out.find(", got '0'"), std::string::npos) << out;
    EXPECT_NE(out.find(", got '100000'"), std::string::npos) << out;
}

} // namespace
