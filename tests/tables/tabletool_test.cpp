// The engine tool's tables commands and the UCI option TablePath, on a folder of the smallest
// tables made by the tool itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/notation/fen.h"
#include "engine/rules/settings.h"
#include "engine/tables/tableset.h"
#include "tools/engine/enginetool.h"
#include "tools/engine/ucisession.h"

namespace {

// Runs the engine tool and a UCI session inside the test process on string streams and checks exit
// status and printed text. The fixture has the tool make the two-piece tables once for the suite,
// in a folder that `dir_` names until the suite ends. `LongWin` picks a position straight from
// those tables, and the probe command and the UCI search must then give the same result for it.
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

class TableToolTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id in the name keeps two runs at the same time from filling and removing one
        // folder.
        dir_ = new std::string((std::filesystem::temp_directory_path() /
                                ("nullmate_tabletool_test_" + std::to_string(::getpid())))
                                   .string());
        const ToolRun made = Tool({"tables", "generate", "--pieces", "2", "--variant", "all",
                               "--threads", "2", *dir_});
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_NE(made.out.find("all: 21 tables up to 2 pieces (21 made now)"), std::string::npos)
            << made.out;
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(*dir_);
        delete dir_;
    }

    // A white queen against the black king, White to move, won in more than four plies.
    static FenPosition LongWin(int* plies) {
        const tables::TableSet set(*dir_);
        for (int q = 0; q < 64; ++q)
            for (int k = 0; k < 64; ++k) {
                if (q == k) continue;
                FenPosition p;
                // A cell holds side * 10 + kind, and the first index is the file, the second the
                // row from the top: q = 10 puts the queen on cell[1][2], which is b6.
                p.board.cell[q / 8][q % 8] = 25;
                p.board.cell[k / 8][k % 8] = 16;
                const auto r = set.Probe(p.board, Side2, AllMustDie);
                // A win this long is out of reach of the one-ply search in the UCI test, so a mate
                // score there must come from the tables.
                if (r && r->outcome == tables::Outcome::Win && r->plies > 4) {
                    *plies = r->plies;
                    return p;
                }
            }
        // ASSERT macros need a void function, so the failure is recorded here and an empty
        // position goes back to the caller.
        ADD_FAILURE() << "no long win of QvK";
        return {};
    }

    static std::string* dir_;
};

std::string* TableToolTest::dir_ = nullptr;

TEST_F(TableToolTest, ProbeTellsTheResultAndGenerateKeepsSoundFiles) {
    int plies = 0;
    const std::string fen = WriteFen(LongWin(&plies));
    const ToolRun probe = Tool({"tables", "probe", fen, "--variant", "all", "--tables", *dir_});
    EXPECT_EQ(probe.status, 0);
    EXPECT_EQ(probe.out, "White wins in " + std::to_string(plies) + " plies\n");
    // Five pieces are in no table; under King must die White, without a king, has won.
    EXPECT_EQ(Tool({"tables", "probe", "4k3/pppp4/8/8/8/8/8/4K3 w - - 0 1", "--variant", "all",
                    "--tables", *dir_})
                  .out,
              "not in the tables\n");
    // Same board, other rules: the folder was filled for `all` alone, yet the answer is a finished
    // game and not "not in the tables".
    EXPECT_EQ(Tool({"tables", "probe", fen, "--variant", "king", "--tables", *dir_}).out,
              "White has won\n");
    // A second run keeps every table it finds sound.
    const ToolRun again = Tool({"tables", "generate", "--pieces", "2", "--variant", "all", *dir_});
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.out.find("(0 made now)"), std::string::npos) << again.out;
}

TEST_F(TableToolTest, BadArgumentsAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"tables"},
        {"tables", "make", "x"},
        {"tables", "generate"},
        {"tables", "generate", "--pieces", "9", "x"},
        {"tables", "generate", "--variant", "both", "x"},
        {"tables", "generate", "--threads", "x"},
        {"tables", "generate", "a", "b"},
        {"tables", "probe"},
        {"tables", "probe", "not a fen"},
        {"tables", "probe", "8/8/8/8/8/8/8/Q6k w - - 0 1", "--variant"},
    };
    for (const auto& args : bad) {
        const ToolRun r = Tool(args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("nullmate-engine: tables: "), std::string::npos) << r.err;
    }
}

TEST_F(TableToolTest, TablePathGivesTheUciSearchTheTablesResult) {
    int plies = 0;
    const std::string fen = WriteFen(LongWin(&plies));
    // The pass without tables is the control: it shows that depth 1 alone reports no such mate.
    for (const bool withTables : {false, true}) {
        std::string script = "setoption name UCI_Variant value nullmate-amd\n";
        if (withTables) script += "setoption name TablePath value " + *dir_ + "\n";
        script += "position fen " + fen + "\ngo depth 1\n";
        std::istringstream in(script);
        std::ostringstream out;
        RunUciSession(in, out);
        // Plies become moves rounded up: 5 plies give (5 + 1) / 2 = 3, and so do 6. The space
        // after the number keeps "mate 3" from matching "mate 30".
        const bool mate = out.str().find("score mate " + std::to_string((plies + 1) / 2) + " ") !=
                          std::string::npos;
        EXPECT_EQ(mate, withTables) << out.str();
    }
}

} // namespace
