// nullmate-engine: argument parsing and output formats in process, bad input through the binary.
#include "tools/engine/enginetool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/engine/boardpicture.h"
#include "tools/engine/boardparse.h"

namespace {

// Tests the command line tool at three levels: the argument parsers directly, whole commands in
// process through string streams, and the built binary in a child process. Both ways of running
// the tool return the same ToolRun, so the tests read status, output and error text alike. The
// board literal is the start layout, two hex digits a cell, file by file and rank 0 first within a
// file: it begins 0e 0b, which is 14 and 11, side 1's rook on (0,0) and pawn on (0,1).
const std::string StartHex = "0e0b0000000015180c0b0000000015160d0b0000000015170f0b000000001519"
                             "100b00000000151a0d0b0000000015170c0b0000000015160e0b000000001518";

// The index counts cells, not digits, and equals file * 8 + rank; cell 2 is (0,2) and covers
// digits 4 and 5. The replacement must be two characters, or the text no longer has 128 digits.
// The string is taken by value, so the caller's board stays as it was.
std::string WithCell(std::string hex, int index, const char* byte) {
    hex.replace(static_cast<std::size_t>(2 * index), 2, byte);
    return hex;
}

// The parsers return an error message or nothing, so a false result means success. The hex form is
// also written back, which fixes lower case as the output form although both cases are read.
TEST(BoardParse, StartAndItsHexAreTheSameBoard) {
    Board fromWord, fromHex;
    ASSERT_FALSE(ParseBoardArg("start", &fromWord));
    ASSERT_FALSE(ParseBoardArg(StartHex, &fromHex));
    EXPECT_TRUE(SameBoard(fromWord, StartBoard()));
    EXPECT_TRUE(SameBoard(fromHex, StartBoard()));
    EXPECT_EQ(BoardToHex(fromHex), StartHex);
    Board upper;
    std::string upperHex = StartHex;
    for (char& c : upperHex)
        c = static_cast<char>(std::toupper(c));
    EXPECT_FALSE(ParseBoardArg(upperHex, &upper)) << "hex digits in either case";
}

// The expected text is only a fragment, so the rest of a message can be reworded without touching
// the cases.
struct BadBoardCase {
    const char* name;
    std::string text;
    std::string mentions; // part of the message
};

void PrintTo(const BadBoardCase& c, std::ostream* os) { *os << c.name; }

class BadBoardTest : public ::testing::TestWithParam<BadBoardCase> {};

TEST_P(BadBoardTest, IsRefusedWithAReason) {
    const BadBoardCase& c = GetParam();
    // The target starts as a known board, so a parser that stored cells before finishing its
    // checks would be caught: the seventeen pawns, for instance, would overwrite the start layout.
    Board b = StartBoard();
    const auto error = ParseBoardArg(c.text, &b);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find(c.mentions), std::string::npos) << *error;
    EXPECT_TRUE(SameBoard(b, StartBoard())) << "a refused board leaves the target alone";
}

// Fills cells 8 to 24, which are files 1 and 2 and the square (3,0), with side 1's pawns (0b is
// 11). Each cell is valid on its own, so only the count per side can refuse the board.
std::string SeventeenPawns() {
    std::string hex(128, '0');
    for (int k = 0; k < 17; ++k)
        hex = WithCell(hex, 8 + k, "0b");
    return hex;
}

// Piece codes are 11 to 16 and 21 to 26, with 0 for empty, and the cases probe the gaps around
// them. A byte is read as signed, so f5 is -11 and not 245. Digit positions in messages count from
// 1: the g put into cell 3 is the eighth character. Only the lower-case word "start" is a name;
// "Start" is measured as hex and fails on its length.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBoardTest,
    ::testing::Values(BadBoardCase{"Empty", "", "0 characters"},
                      BadBoardCase{"OneDigitShort", StartHex.substr(1), "127 characters"},
                      BadBoardCase{"OneDigitLong", StartHex + "0", "129 characters"},
                      BadBoardCase{"NonHexDigit", WithCell(StartHex, 3, "0g"), "position 8"},
                      BadBoardCase{"Code7", WithCell(StartHex, 2, "07"), "(0,2) holds 7"},
                      BadBoardCase{"Code17", WithCell(StartHex, 2, "11"), "holds 17"},
                      BadBoardCase{"Code10", WithCell(StartHex, 2, "0a"), "holds 10"},
                      BadBoardCase{"Code20", WithCell(StartHex, 2, "14"), "holds 20"},
                      BadBoardCase{"Code27", WithCell(StartHex, 2, "1b"), "holds 27"},
                      BadBoardCase{"NegativeCode", WithCell(StartHex, 2, "f5"), "holds -11"},
                      BadBoardCase{"SeventeenPiecesOfSide1", SeventeenPawns(), "17 pieces"},
                      BadBoardCase{"WordOtherThanStart", "Start", "5 characters"}),
    [](const auto& info) { return std::string(info.param.name); });

// Exactly sixteen is the upper limit for each side. The rooks fill files 0 and 1, and the queens
// (19 is 25) fill files 4 and 5, so neither a missing king nor too many pieces of one kind is a
// reason to refuse.
TEST(BoardParse, SixteenPiecesASideAreEnough) {
    std::string hex(128, '0');
    for (int k = 0; k < 16; ++k)
        hex = WithCell(hex, k, "0e");
    for (int k = 0; k < 16; ++k)
        hex = WithCell(hex, 32 + k, "19");
    Board b;
    EXPECT_FALSE(ParseBoardArg(hex, &b));
}

// The accepted values are 1 and 2 for the side, 0 to 8 for the depth, and the words "all" and
// "king" for the variant. Numbers must be written in their plain form: signs, leading zeros and
// trailing blanks are refused.
TEST(ArgParse, SideDepthVariant) {
    int v = -1;
    EXPECT_FALSE(ParseSideArg("2", &v));
    EXPECT_EQ(v, 2);
    EXPECT_FALSE(ParseDepthArg("8", &v));
    EXPECT_EQ(v, 8);
    EXPECT_FALSE(ParseDepthArg("0", &v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(ParseVariantArg("all", &v));
    EXPECT_EQ(v, AllMustDie);
    EXPECT_FALSE(ParseVariantArg("king", &v));
    EXPECT_EQ(v, KingMustDie);
    for (const char* bad : {"0", "3", "", "1 ", "01", "+1", "-1"})
        EXPECT_TRUE(ParseSideArg(bad, &v)) << bad;
    // 4294967300 is 2^32 + 4, which would turn into the valid depth 4 if it were cut to 32 bits.
    for (const char* bad : {"9", "-1", "", "08", "4294967300", "x"})
        EXPECT_TRUE(ParseDepthArg(bad, &v)) << bad;
    for (const char* bad : {"King", "kings", "", "0", "1"})
        EXPECT_TRUE(ParseVariantArg(bad, &v)) << bad;
}

// For a spawned process the status is its exit code, or 1000 plus the signal number if a signal
// ended it.
struct ToolRun {
    int status;
    std::string out, err;
};

// The arguments start with the command itself; unlike argv, they hold no program name.
ToolRun InProcess(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunEngineTool(args, in, out, err);
    return {status, out.str(), err.str()};
}

// The input text stands for standard input, which the batch cases use to pass their boards.
struct OutputCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string expected;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class ToolOutputTest : public ::testing::TestWithParam<OutputCase> {};

// The whole output is compared, so the order of moves, the spacing and the last newline are all
// part of the tested format.
TEST_P(ToolOutputTest, PrintsExactly) {
    const OutputCase& c = GetParam();
    const ToolRun run = InProcess(c.args, c.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.expected);
}

// Side 1's king next to side 2's king, side 2 to move: the king must take the king, which
// ends the game, while the pawn on (7,7) has to wait.
const std::string KingsTouch = [] {
    // The codes are hex: 10 is 16, side 1's king on (0,0); 1a is 26, side 2's king on (1,1); 15 is
    // 21, side 2's pawn.
    std::string hex(128, '0');
    hex = WithCell(hex, 0 * 8 + 0, "10");
    hex = WithCell(hex, 1 * 8 + 1, "1a");
    hex = WithCell(hex, 7 * 8 + 7, "15");
    return hex;
}();

// Side 1 has a pawn and no king, side 2 its king and queen: the king's value decides.
const std::string KingAndQueenAgainstPawn = [] {
    // Places side 1's pawn on (0,1), side 2's queen on (3,7) and its king on (4,7). Seen from side
    // 1 the score is the opponent's material minus its own: 90 + 20 - 10 = 100 when all must die,
    // and 90 + 1000 - 10 = 1080 when the king decides.
    std::string hex(128, '0');
    hex = WithCell(hex, 0 * 8 + 1, "0b");
    hex = WithCell(hex, 3 * 8 + 7, "19");
    hex = WithCell(hex, 4 * 8 + 7, "1a");
    return hex;
}();

// A divide row is a root move followed by its leaf count, and the last line is the total. Where
// the kings touch, the single legal move counts 1 at depth 1 but 0 at depth 2, because no move
// follows the capture of the king. Depth 0 has no rows, only the total 1. Batch repeats each input
// line before its answer and skips the blank line between the two boards.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolOutputTest,
    ::testing::Values(
        OutputCase{"MovesStartSide1",
                   {"moves", "start", "1"},
                   "",
                   "0 1 0 2\n0 1 0 3\n1 0 2 2\n1 0 0 2\n1 1 1 2\n1 1 1 3\n2 1 2 2\n2 1 2 3\n"
                   "3 1 3 2\n3 1 3 3\n4 1 4 2\n4 1 4 3\n5 1 5 2\n5 1 5 3\n6 0 7 2\n6 0 5 2\n"
                   "6 1 6 2\n6 1 6 3\n7 1 7 2\n7 1 7 3\ncount 20\n"},
        OutputCase{"MovesNone", {"moves", std::string(128, '0'), "2"}, "", "count 0\n"},
        OutputCase{"EndStart", {"end", "start", "king"}, "", "0\n"},
        OutputCase{"EndAllOnEmptyBoard", {"end", std::string(128, '0'), "all"}, "", "1\n"},
        OutputCase{"EvalAllKingIs20", {"eval", KingAndQueenAgainstPawn, "1", "all"}, "", "100\n"},
        OutputCase{
            "EvalKingKingIs1000", {"eval", KingAndQueenAgainstPawn, "1", "king"}, "", "1080\n"},
        OutputCase{
            "SearchStart", {"search", "start", "1", "2", "king"}, "", "move 5 1 5 2\nnodes 87\n"},
        OutputCase{"SearchNone",
                   {"search", std::string(128, '0'), "1", "2", "king"},
                   "",
                   "move none\nnodes 1\n"},
        OutputCase{"PerftStart3", {"perft", "start", "2", "3", "king"}, "", "8067\n"},
        OutputCase{"PerftDivideKingCaptureEndsTheGame",
                   {"perft", KingsTouch, "2", "2", "king", "--divide"},
                   "",
                   "1 1 0 0 0\n0\n"},
        OutputCase{"PerftDivideDepth1",
                   {"perft", KingsTouch, "2", "1", "king", "--divide"},
                   "",
                   "1 1 0 0 1\n1\n"},
        OutputCase{"PerftDivideDepth0", {"perft", "start", "2", "0", "all", "--divide"}, "", "1\n"},
        OutputCase{"BatchEchoesEachLine",
                   {"batch", "king", "2"},
                   "start 1\n\n" + std::string(128, '0') + " 2\n",
                   "start 1 move 5 1 5 2 nodes 87\n" + std::string(128, '0') +
                       " 2 move none nodes 1\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The usage text is compared with its constant, and then searched for every command in the list,
// so dropping one of these from the text fails here too.
TEST(ToolOutput, HelpPrintsTheUsage) {
    const ToolRun run = InProcess({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, EngineToolUsage);
    for (const char* command : {"moves", "end", "eval", "search", "perft", "batch", "bench"})
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
}

// Adds up the rows itself and checks both the sum and the printed total against a fixed number, so
// an error that shifted both equally would still show.
TEST(ToolOutput, PerftDivideSumsToThePerft) {
    const ToolRun divide = InProcess({"perft", "start", "2", "4", "king", "--divide"});
    std::istringstream lines(divide.out);
    std::uint64_t sum = 0, total = 0;
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::uint64_t> numbers;
        for (std::uint64_t n; fields >> n;)
            numbers.push_back(n);
        // Five numbers are a root move and its count (from file, from rank, to file, to rank,
        // leaves); the total stands alone on its line. An empty line would make at(0) throw and so
        // fail the test.
        if (numbers.size() == 5) {
            sum += numbers[4];
            ++rows;
        } else {
            total = numbers.at(0);
        }
    }
    EXPECT_EQ(rows, 20);
    EXPECT_EQ(sum, 153299u);
    EXPECT_EQ(total, 153299u);
}

// Runs the real binary with its standard input from `input`.
ToolRun Spawn(const std::vector<std::string>& args, const std::string& input = "") {
    // mkstemp writes the final name over the X's, so these must be writable arrays. The names are
    // needed again to read the results and to delete the files.
    char inName[] = "/tmp/nullmate-in-XXXXXX";
    char outName[] = "/tmp/nullmate-out-XXXXXX";
    char errName[] = "/tmp/nullmate-err-XXXXXX";
    const int in = mkstemp(inName), out = mkstemp(outName), err = mkstemp(errName);
    // Input and output go through files rather than pipes, so the parent can simply wait: neither
    // process can block on a full pipe.
    if (write(in, input.data(), input.size()) != static_cast<ssize_t>(input.size())) std::abort();
    // The child shares this descriptor's offset. Without the rewind it would start behind the text
    // just written and find end of file at once.
    lseek(in, 0, SEEK_SET);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // By convention argv[0] is the program itself. The casts are needed because execv takes
        // pointers to non-const char.
        std::vector<char*> argv = {const_cast<char*>(NULLMATE_ENGINE_TOOL)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the argument list by this null pointer.
        argv.push_back(nullptr);
        execv(NULLMATE_ENGINE_TOOL, argv.data());
        // Reached only if execv fails. _exit ends the child without running the exit handlers or
        // flushing the stream buffers it copied from the test program, and 127 differs from both
        // codes the tests expect, 0 and 2.
        _exit(127);
    }
    int status = 0;
    // The files are read only after the child has ended, so its output is complete.
    waitpid(pid, &status, 0);
    // Opening by name gives a fresh offset at the start of the file, while the shared descriptors
    // stand behind the child's output.
    auto slurp = [](const char* name) {
        std::ifstream file(name);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // Exit codes end at 255, so a crash, reported from 1001 up, cannot pass for an ordinary exit.
    ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status), slurp(outName),
                slurp(errName)};
    for (int fd : {in, out, err})
        close(fd);
    for (const char* name : {inName, outName, errName})
        std::remove(name);
    return run;
}

// Depth 0 visits one node. The test fixes that count and the form of the first line but not which
// move is chosen.
TEST(ToolProcess, GoodCommandAnswersOnStandardOutput) {
    const ToolRun run = Spawn({"search", StartHex, "2", "0", "all"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("move ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("\nnodes 1\n"), std::string::npos) << run.out;
}

// Arguments and input go to the real binary, and the last field is a fragment that the error line
// must contain.
struct BadInputCase {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    std::string mentions;
};

void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

class ToolBadInputTest : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(ToolBadInputTest, OneLineOnStandardErrorExit2NothingOnStandardOutput) {
    const BadInputCase& c = GetParam();
    const ToolRun run = Spawn(c.args, c.input);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Needed before the next check: on empty text, find returns npos and size() - 1 wraps round to
    // the same value, so the comparison would pass.
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "exactly one line: " << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos) << run.err;
}

// Text quoted from the user must not break the one-line rule, so a newline in it appears as "?",
// and a name of 5000 characters is cut to 20 and "...". Batch messages put the input line in
// front, counted from 1. The binary board has the full 128 characters, so it gets past the length
// check and fails on its digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolBadInputTest,
    ::testing::Values(
        BadInputCase{"NoCommand", {}, "", "missing command"},
        BadInputCase{"UnknownCommand", {"play"}, "", "unknown command 'play'"},
        BadInputCase{"UnknownCommandWithNewline", {"pl\nay"}, "", "unknown command 'pl?ay'"},
        BadInputCase{"LongUnknownCommandIsCut",
                     {std::string(5000, 'x')},
                     "",
                     "'" + std::string(20, 'x') + "...'"},
        BadInputCase{"MissingBoard", {"perft"}, "", "missing BOARD"},
        BadInputCase{"BoardTooShort", {"moves", StartHex.substr(2), "2"}, "", "126 characters"},
        BadInputCase{
            "BoardNotHex", {"moves", WithCell(StartHex, 0, "zz"), "2"}, "", "no hex digit"},
        BadInputCase{
            "CellIsNoPieceCode", {"end", WithCell(StartHex, 5, "1c"), "king"}, "", "no piece code"},
        BadInputCase{
            "SeventeenPieces", {"eval", SeventeenPawns(), "1", "king"}, "", "more than 16"},
        BadInputCase{"Side3", {"moves", "start", "3"}, "", "SIDE '3'"},
        BadInputCase{"Side0", {"search", "start", "0", "2", "king"}, "", "SIDE '0'"},
        BadInputCase{"UnknownVariant", {"end", "start", "queen"}, "", "VARIANT 'queen'"},
        BadInputCase{"Depth9", {"search", "start", "1", "9", "king"}, "", "DEPTH '9'"},
        BadInputCase{"DepthMinus1", {"perft", "start", "1", "-1", "king"}, "", "DEPTH '-1'"},
        BadInputCase{"MissingSide", {"moves", "start"}, "", "missing SIDE"},
        BadInputCase{"MissingVariant", {"search", "start", "1", "2"}, "", "missing VARIANT"},
        BadInputCase{"ExtraArgument", {"moves", "start", "1", "x"}, "", "extra argument 'x'"},
        BadInputCase{"ExtraArgumentWithNewline",
                     {"end", "start", "all", "a\nb"},
                     "",
                     "extra argument 'a?b'"},
        BadInputCase{"ExtraAfterDivide",
                     {"perft", "start", "1", "1", "king", "--divide", "--divide"},
                     "",
                     "extra argument"},
        BadInputCase{"DivideOnSearch",
                     {"search", "start", "1", "1", "king", "--divide"},
                     "",
                     "extra argument '--divide'"},
        BadInputCase{"BenchTakesNoArguments", {"bench", "6"}, "", "extra argument '6'"},
        BadInputCase{"HelpWithArguments", {"--help", "moves"}, "", "--help"},
        BadInputCase{"BatchBadVariant", {"batch", "both", "1"}, "start 1\n", "VARIANT 'both'"},
        BadInputCase{"BatchBadDepth", {"batch", "king", "10"}, "start 1\n", "DEPTH '10'"},
        BadInputCase{"BatchBadLineAfterGoodOnes",
                     {"batch", "king", "1"},
                     "start 1\nstart 2\nstart 7\n",
                     "line 3: SIDE '7'"},
        BadInputCase{"BatchBadBoard",
                     {"batch", "all", "1"},
                     "start 1\n0e0b 1\n",
                     "line 2: BOARD has 4 characters"},
        BadInputCase{"BatchWrongFieldCount",
                     {"batch", "all", "1"},
                     "start\n",
                     "line 1: expected 'BOARD SIDE'"},
        BadInputCase{"BinaryBoard", {"moves", std::string(128, '\x7f'), "1"}, "", "no hex digit"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
