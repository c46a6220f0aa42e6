// nullmate-engine analyse and review, in process, bounded by depth so that they repeat.
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/notation/pgn.h"
#include "engine/rules/settings.h"
#include "tools/engine/enginetool.h"

namespace {

// Drives the analyse and review commands through RunEngineTool and checks what a user would meet:
// exit status, report and error text. Tool makes each run on string streams with empty input and
// packs the results in a ToolRun, while TempPgn puts a game on disk for the commands that take a
// path. Runs that succeed are expected to give status 0, refused ones status 2 with the reason on
// the error stream.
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

std::string TempPgn(const std::string& text) {
    // One file a test: CTest runs the tests of this file at the same time.
    const std::string path = ::testing::TempDir() + "studytool_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".pgn";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(path) << text;
    return path;
}

// White loses in three plies: Rd1 takes the d-file, Kd7 steps onto it, and Rxd7 captures the king,
// which gives Black the game.
constexpr const char* Blunder = R"([Event "Test"]
[White "w"]
[Black "b"]
[Result "0-1"]
[SetUp "1"]
[FEN "4k3/8/8/8/8/8/8/2R4K w - - 0 1"]

1. Rd1 Kd7 2. Rxd7 0-1
)";

// Kd8 and Kd7 both offer the king to the rook, so the expected text stops at "1... K" and either
// may come first.
TEST(StudyTool, AnalysePrintsEachDepthsLinesFromWhitesSide) {
    const ToolRun run = Tool({"analyse", "4k3/8/8/8/8/8/8/3R3K b - - 0 1", "--depth", "3",
                          "--multipv", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0].rfind("depth 1 line 1 Black wins in 1 1... K", 0), 0u) << run.out;
    EXPECT_EQ(got[1].rfind("depth 1 line 2 ", 0), 0u) << run.out;
}

TEST(StudyTool, AnalyseOfAPgnFileSearchesItsLastPosition) {
    const std::string path = TempPgn("1. e3 *\n");
    const ToolRun run = Tool({"analyse", path, "--depth", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The "1..." shows that Black is to move, so the position after e3 was searched and not the
    // start.
    EXPECT_NE(run.out.find("depth 4 line 1 Black wins in 2 1... "), std::string::npos) << run.out;
}

TEST(StudyTool, ReviewWritesTheAnnotatedGameAndTheCounts) {
    const ToolRun run = Tool({"review", TempPgn(Blunder), "--depth", "6"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("[White \"w\"]"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1. Rd1 $4 { [%eval #-1] } (1. "), std::string::npos) << run.out;
    // The counts go to the error stream, which leaves the output a plain PGN that ReadPgn can take
    // back below.
    EXPECT_EQ(run.err, "White: 0 ?!, 0 ?, 1 ??\nBlack: 0 ?!, 0 ?, 0 ??\n");
    const auto read = ReadPgn(run.out, KingMustDie);
    ASSERT_TRUE(std::holds_alternative<PgnGame>(read));
    // Three moves means that the variation added after 1. Rd1 was not read as part of the game
    // itself.
    EXPECT_EQ(std::get<PgnGame>(read).game.Moves().size(), 3u);
    EXPECT_EQ(std::get<PgnGame>(read).game.Result(), Side1);
}

TEST(StudyTool, AnOnlineGameIsRefusedByTheNameOfItsGame) {
    const std::string path = TempPgn("[Variant \"antichess\"]\n\n1. e4 h6 2. e5 d5 3. exd6 *\n");
    for (const char* command : {"analyse", "review"}) {
        const ToolRun run = Tool({command, path, "--depth", "2"});
        EXPECT_EQ(run.status, 2);
        const std::string head = "nullmate-engine: " + std::string(command) + ": '";
        const std::string tail = "' is a game of Antichess, which analyse and review do not "
                                 "take: they study the classic games only\n";
        EXPECT_EQ(run.err.rfind(head, 0), 0u) << run.err;
        // Without this check a shorter message would make the unsigned subtraction below wrap
        // round, and substr would throw.
        ASSERT_GE(run.err.size(), tail.size());
        EXPECT_EQ(run.err.substr(run.err.size() - tail.size()), tail) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(StudyTool, BadArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"analyse"}, "nullmate-engine: analyse: missing FEN or PGN file\n"},
        {{"analyse", "start", "--multipv", "6"},
         "nullmate-engine: analyse: --multipv must be 1 to 5, got '6'\n"},
        {{"analyse", "start", "--variant", "chess"},
         "nullmate-engine: analyse: --variant is kmd or amd, got 'chess'\n"},
        {{"review", "x.pgn", "--multipv", "2"}, "nullmate-engine: review: unknown option '--multipv'\n"},
        {{"review", "x.pgn", "--movetime"}, "nullmate-engine: review: --movetime needs a value\n"},
        {{"review", ::testing::TempDir() + "no-such-file.pgn"}, "nullmate-engine: review: cannot read *"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.status, 2) << c.err;
        // A final '*' asks for a matching start only, because the rest of that message is not
        // fixed here.
        if (c.err.back() == '*')
            EXPECT_EQ(run.err.rfind(c.err.substr(0, c.err.size() - 1), 0), 0u) << run.err;
        else
            EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
