// nullmate-engine solve, and the solver's line after analyse, in process.
#include <sstream>

#include <gtest/gtest.h>

#include "tools/engine/enginetool.h"

namespace {

struct ToolRun {
    int status;
    std::string out, err;
};

ToolRun Tool(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunEngineTool(args, in, out, err);
    return {status, out.str(), err.str()};
}

// The output up to the nodes, which depend on the solver's order of work.
std::string Verdict(const ToolRun& run) { return run.out.substr(0, run.out.find("nodes ")); }

TEST(SolveTool, PrintsTheVerdictAndTheLineInSan) {
    const struct {
        std::vector<std::string> args;
        std::string verdict;
    } cases[] = {
        // Moves from the start, numbers and all; the shortest win with --mate.
        {{"solve", "1. e3", "--mate", "3"},
         "win\nline 1... b5 2. Bxb5 d6 3. Bxe8\nplies 4 (Black wins in 2)\n"},
        // The proof walked against every defence: Black's four moves and White's forced replies.
        {{"solve", "e3", "--check"},
         "win\nline 1... b5 2. Bxb5 Bb7 3. Bxd7 Bxg2 4. Bxe8\nplies 6 (Black wins in 3)\n"
         "proof checked: 6 positions, longest line 6 plies\n"},
        // The rook must take the king: the side to move has lost.
        {{"solve", "7k/8/8/8/8/8/8/K6R w - - 0 1"},
         "loss\nline 1. Rxh8\nplies 1 (Black wins in 1)\n"},
        // Under All must die the pawn survives the king: White's rook may take and lose.
        {{"solve", "7k/p7/8/8/8/8/8/K6R w - - 0 1", "--variant", "all", "--mate", "1"},
         "unknown\nno forced win for the side to move within the moves given\n"},
        // Two lone kings keep apart for ever.
        {{"solve", "7k/8/8/8/8/8/8/K7 w - - 0 1"}, "unknown\nno forced win for the side to move\n"},
        {{"solve", "start", "--nodes", "1000"}, "unknown\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--table", "16"}); // a small table is soon cleared
        const ToolRun run = Tool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Verdict(run), c.verdict) << run.out;
        EXPECT_EQ(run.out.rfind("nodes "), Verdict(run).size()) << run.out;
    }
}

TEST(SolveTool, AnalyseEndsWithTheProvenWin) {
    const ToolRun run = Tool({"analyse", "4k3/8/8/8/8/8/8/3R3K b - - 0 1", "--depth", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\nproven Black wins in 1: 1... K"), std::string::npos) << run.out;
    const ToolRun without =
        Tool({"analyse", "4k3/8/8/8/8/8/8/3R3K b - - 0 1", "--depth", "2", "--solve", "0"});
    EXPECT_EQ(without.out.find("proven"), std::string::npos) << without.out;
}

TEST(SolveTool, BadArgumentsAreNamed) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"solve"}, "nullmate-engine: solve: missing FEN or moves\n"},
        {{"solve", "e3", "--nodes", "0"}, "nullmate-engine: solve: --nodes needs a positive number, got '0'\n"},
        {{"solve", "e3", "--variant", "chess"}, "nullmate-engine: solve: --variant is king or all, got 'chess'\n"},
        {{"solve", "e3", "--mate"}, "nullmate-engine: solve: --mate needs a value\n"},
        {{"solve", "e3", "--deep", "2"}, "nullmate-engine: solve: unknown option '--deep'\n"},
        {{"solve", "e4", "Nf3"}, "nullmate-engine: solve: neither a FEN nor a move: 'Nf3'\n"},
        {{"analyse", "start", "--solve", "x"}, "nullmate-engine: analyse: --solve needs a number of nodes, got 'x'\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.status, 2) << c.err;
        EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
