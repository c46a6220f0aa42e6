// What real UCI clients do to an engine: lines during a search, the end of the input, every
// kind of "go", a table kept between searches, the options GUIs look for. Transcripts run in
// process as scripts; what depends on the reader not waiting runs through the real binary.
// Searches are limited by depth or nodes; a time-out only says that an answer never came.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/classic/search.h"
#include "tools/engine/ucigo.h"
#include "tools/engine/ucisession.h"
#include "tools/engine/ucithinker.h"
#include "tools/match/uciprocess.h"

namespace {

// A path fixed at build time. The tests paste it into shell command lines, so it is followed by
// arguments or stands behind a pipe.
const std::string Engine = NULLMATE_ENGINE_TOOL;
constexpr int Patience = 10000; // ms: far longer than any answer here takes

// Runs the whole script in this process and keeps the output lines that begin with the prefix. The
// reset comes first so that tables and options from an earlier call cannot change the result; the
// node counts compared in UciTable depend on that.
std::vector<std::string> Lines(const std::string& input, const char* prefix) {
    ResetEngineState();
    std::istringstream in(input);
    std::ostringstream out;
    RunUciSession(in, out);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

std::vector<std::string> BestMoves(const std::string& input) { return Lines(input, "bestmove"); }

// Reads the node count from the last "info depth" line, so with two searches in one script it is
// the second one's count. The 7 is the length of " nodes ". No info line gives 0.
std::uint64_t LastNodes(const std::string& input) {
    const auto infos = Lines(input, "info depth");
    if (infos.empty()) return 0;
    std::istringstream words(infos.back().substr(infos.back().find(" nodes ") + 7));
    std::uint64_t nodes = 0;
    words >> nodes;
    return nodes;
}

TEST(UciGo, EveryGoGetsOneAnswer) {
    const struct {
        const char* name;
        std::string input;
        std::vector<std::string> allowed; ///< empty: any move
    } cases[] = {
        {"unknown words are skipped", "go wibble 3 depth 2 frob\n", {}},
        {"negative clocks count as 0", "go wtime -50 btime -20 winc -5 binc -5\n", {}},
        {"a limit without its number", "go depth\n", {}},
        {"searchmoves restricts the root", "go searchmoves a2a3 depth 3\n", {"bestmove a2a3"}},
        {"searchmoves of two", "go depth 3 searchmoves h2h4 g2g4\n",
         {"bestmove h2h4", "bestmove g2g4"}},
        {"searchmoves at a classic level",
         "setoption name Level value Easy\ngo searchmoves b1a3 b1c3\n",
         {"bestmove b1a3", "bestmove b1c3"}},
        {"mate 1 is found and answered", "position fen 4k3/8/8/8/8/8/8/3R3K b - - 0 1\ngo mate 1\n",
         {"bestmove e8d8", "bestmove e8d7"}},
        {"depth 1000 is capped", "position fen 4k3/8/8/8/8/8/8/3R3K b - - 0 1\ngo depth 1000\n",
         {"bestmove e8d8", "bestmove e8d7"}},
    };
    // Every script starts from the initial position, and a case with its own "position" line
    // replaces it. In the two FEN cases both allowed moves put the king on the d-file, where the
    // rook stands.
    for (const auto& c : cases) {
        const auto answers = BestMoves("position startpos\n" + c.input);
        // Must be an ASSERT, because answers[0] is read below.
        ASSERT_EQ(answers.size(), 1u) << c.name;
        if (!c.allowed.empty()) {
            // Whole lines are compared, so a "bestmove" line with a ponder move after it would not
            // match.
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), answers[0]), c.allowed.end())
                << c.name << ": " << answers[0];
        }
    }
}

TEST(UciGo, ZeroLimitsAndTheOtherSidesClockAreTheSmallestSearch) {
    // White is to move, so "btime 1000" gives the mover no clock of its own and has to act like
    // the zero limits.
    for (const char* go : {"go depth 0", "go movetime 0", "go nodes 0", "go btime 1000",
                           "go mate 0"}) {
        const auto infos = Lines(std::string("position startpos\n") + go + "\n", "info depth");
        // One info line means that the search stopped after its first iteration. The space after
        // "depth 1" in the next check keeps depth 10 and above from matching.
        ASSERT_EQ(infos.size(), 1u) << go;
        EXPECT_EQ(infos[0].rfind("info depth 1 score ", 0), 0u) << go << ": " << infos[0];
        EXPECT_EQ(BestMoves(std::string("position startpos\n") + go + "\n").size(), 1u) << go;
    }
}

TEST(UciGo, ALoneMoveIsReportedAtDepthOne) {
    // White has nothing but the pawn on e7. Although a minute is on the clock, a single info line
    // is expected, because deeper iterations could not change the choice.
    const auto infos = Lines("setoption name UCI_Variant value nullmate-amd\n"
                             "position fen 8/4P3/8/8/8/8/8/k7 w - - 0 1\ngo wtime 60000\n",
                             "info depth");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].rfind("info depth 1 score ", 0), 0u) << infos[0];
}

TEST(UciGo, MoveOverheadComesOffClockBudgetsOnly) {
    const GoCommand clock = ParseGo({"wtime", "60000", "btime", "60000"});
    // The difference of two budgets is checked, 500 - 30 = 470, so the test does not depend on how
    // large a share of the clock is spent.
    EXPECT_EQ(ThinkingTime(clock, Side2, 30) - ThinkingTime(clock, Side2, 500), 470);
    const GoCommand fixed = ParseGo({"movetime", "700"});
    EXPECT_EQ(ThinkingTime(fixed, Side2, 500), 700);
}

TEST(UciOptions, EloPicksALevelByItsBand) {
    // Both sides of each border are tried: 929 and 930, 1179 and 1180, 1739 and 1740. Values 500
    // beyond either end must fall into the end bands and not fail.
    const struct {
        int elo;
        UciLevel level;
    } cases[] = {{MinUciElo - 500, UciLevel::Easy}, {MinUciElo, UciLevel::Easy},
                 {929, UciLevel::Easy},                {930, UciLevel::Medium},
                 {1179, UciLevel::Medium},             {1180, UciLevel::Hard},
                 {1739, UciLevel::Hard},               {1740, UciLevel::Expert},
                 {MaxUciElo, UciLevel::Expert},        {MaxUciElo + 500, UciLevel::Expert}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelForElo(c.elo), c.level) << c.elo;
    // With the limit on, the Elo's level plays: Easy's move, whatever Level says.
    const std::string position = "position startpos moves e2e3 b7b5 f1b5 c8a6\n";
    // 800 is below 930 and so in Easy's band. The depth 9 must not matter either: the answer has
    // to equal that of a plain "go" at Easy.
    EXPECT_EQ(BestMoves("setoption name UCI_LimitStrength value true\n"
                        "setoption name UCI_Elo value 800\n" + position + "go depth 9\n"),
              BestMoves("setoption name Level value Easy\n" + position + "go\n"));
}

TEST(UciTable, KeptBetweenSearchesUntilANewGameOrClearHash) {
    const std::string search = "position startpos moves e2e3 b7b5 f1b5 c8a6\ngo depth 6\n";
    const std::uint64_t fresh = LastNodes(search);
    // With a count of 0 the two equalities at the end would hold without showing anything.
    ASSERT_GT(fresh, 0u);
    EXPECT_LT(LastNodes(search + search), fresh) << "the second search uses what the first found";
    // Equal counts need a search that repeats itself exactly from an empty table; an entry left
    // over from the first search could change the number.
    EXPECT_EQ(LastNodes(search + "ucinewgame\n" + search), fresh);
    EXPECT_EQ(LastNodes(search + "setoption name Clear Hash\n" + search), fresh);
}

// The engine process started by `command`, found among our descendants: its resident memory.
long ResidentKb() {
    const std::string self = std::to_string(getpid());
    DIR* proc = opendir("/proc");
    long found = -1;
    // If /proc cannot be opened the loop ends at once and the result stays -1.
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        const std::string pid = entry->d_name;
        // Process directories have purely numeric names; the rest of /proc is skipped.
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream status("/proc/" + pid + "/status");
        std::string line, name, parent;
        long rss = -1;
        for (; std::getline(status, line);) {
            // 5 is the length of "Name:" and of "PPid:"; the search from there skips the tab
            // before the value. A process that has gone since the listing leaves the name empty
            // and is dropped below.
            if (line.rfind("Name:", 0) == 0) name = line.substr(line.find_first_not_of(" \t", 5));
            if (line.rfind("PPid:", 0) == 0) parent = line.substr(line.find_first_not_of(" \t", 5));
            // stol skips the leading blanks and stops before " kB", so the value stays in kB.
            if (line.rfind("VmRSS:", 0) == 0) rss = std::stol(line.substr(6));
        }
        // Linux cuts the name in this file to 15 characters, so a prefix is compared and not the
        // full program name.
        if (name.rfind("nullmate-engin", 0) != 0) continue;
        // Our child, or the child of the shell that is our child.
        std::ifstream parentStatus("/proc/" + parent + "/status");
        std::string grand;
        for (; std::getline(parentStatus, line);)
            if (line.rfind("PPid:", 0) == 0) grand = line.substr(line.find_first_not_of(" \t", 5));
        // The parent is this process if the shell replaced itself with the engine, otherwise the
        // grandparent is. A later match overwrites an earlier one, so just one engine should be
        // running when this is called.
        if (parent == self || grand == self) found = rss;
    }
    if (proc) closedir(proc);
    return found;
}

// The pipes this process holds, by their inode ("pipe:[N]" in /proc/self/fd).
std::vector<std::string> PipesHeld() {
    std::vector<std::string> pipes;
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return pipes;
    while (const dirent* e = readdir(fds)) {
        char target[256];
        const std::string path = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        // readlink adds no terminating zero, so the string is built from its length. For "." and
        // ".." it fails with -1, and n > 0 drops them.
        if (n > 0 && std::string(target, n).rfind("pipe:", 0) == 0)
            pipes.emplace_back(target, n);
    }
    closedir(fds);
    return pipes;
}

// An engine that held another's pipes would keep that one from ever reading the end of its
// input: killed matches left their engines running.
TEST(UciProcessClient, AnEngineHoldsNoOtherEnginesPipes) {
    // Pipes the test runner itself was started with are noted first, so that they are not taken
    // for the first engine's.
    const std::vector<std::string> before = PipesHeld();
    UciProcess first("cat");
    std::vector<std::string> firsts;
    for (const std::string& p : PipesHeld())
        if (std::find(before.begin(), before.end(), p) == before.end()) firsts.push_back(p);
    // This process keeps one end of each pipe. If it also held the child's ends, the same two
    // inodes would be listed twice and the count would be 4.
    ASSERT_EQ(firsts.size(), 2u) << "its input and its output";
    // $$ is the process id of the shell that was started, so ls shows what that shell inherited.
    UciProcess second("ls -l /proc/$$/fd; echo done");
    std::string listing;
    while (const auto line = second.ReadLine(Patience)) {
        if (*line == "done") break;
        listing += *line + "\n";
    }
    // Without this an empty listing would pass the check below.
    ASSERT_NE(listing.find("pipe:"), std::string::npos) << "its own pipes are listed";
    for (const std::string& p : firsts)
        EXPECT_EQ(listing.find(p), std::string::npos) << p << " in\n" << listing;
}

TEST(UciProcessClient, ASmallerHashGivesItsMemoryBack) {
    UciProcess engine(Engine + " uci");
    engine.Send("setoption name Hash value 512");
    // Commands are handled in order, so "readyok" shows that the table has been resized before
    // memory is measured.
    engine.Send("isready");
    ASSERT_TRUE(engine.WaitFor("readyok", Patience));
    const long big = ResidentKb();
    engine.Send("setoption name Hash value 1");
    engine.Send("isready");
    ASSERT_TRUE(engine.WaitFor("readyok", Patience));
    const long small = ResidentKb();
    // 400 * 1024 kB is 400 MB, somewhat under the 512 asked for. If the big table never became
    // resident, the small figure would prove nothing.
    ASSERT_GT(big, 400 * 1024) << "the big table is resident";
    EXPECT_LT(small, 100 * 1024) << "from " << big << " kB";
}

TEST(UciProcessClient, LinesDuringASearchAreHandledAtOnce) {
    UciProcess engine(Engine + " uci");
    engine.Send("position startpos");
    engine.Send("go depth 1000");
    engine.Send("isready");
    EXPECT_TRUE(engine.WaitFor("readyok", Patience)) << "isready is answered while searching";
    // A new position during the search: the search answers first, then the next one runs.
    engine.Send("position startpos moves e2e3");
    engine.Send("go depth 2");
    std::vector<std::string> answers;
    // Leaves the loop when an answer fails to come, so a silent engine fails the test and does not
    // hang it.
    while (answers.size() < 2)
        if (const auto line = engine.WaitFor("bestmove", Patience))
            answers.push_back(*line);
        else
            break;
    ASSERT_EQ(answers.size(), 2u) << "a position during a search stops it; each go answers";
    for (const char* during : {"setoption name MultiPV value 2", "ucinewgame"}) {
        // An infinite search has no end of its own, so the "bestmove" must come from the line sent
        // after it.
        engine.Send("go infinite");
        engine.Send(during);
        EXPECT_TRUE(engine.WaitFor("bestmove", Patience)) << during;
    }
    engine.Send("go depth 1000");
    engine.Send("quit");
    EXPECT_TRUE(engine.WaitFor("bestmove", Patience)) << "quit stops the search with its answer";
    EXPECT_FALSE(engine.ReadLine(Patience)) << "and ends the program";
}

TEST(UciProcessClient, PonderHitTurnsPonderingIntoTheSearch) {
    UciProcess engine(Engine + " uci");
    engine.Send("setoption name Ponder value true");
    engine.Send("position startpos moves e2e3");
    engine.Send("go ponder depth 3");
    engine.Send("isready");
    // Makes sure that "go ponder" has been read before "ponderhit" is sent.
    ASSERT_TRUE(engine.WaitFor("readyok", Patience));
    engine.Send("ponderhit");
    EXPECT_TRUE(engine.WaitFor("bestmove", Patience)) << "the depth limit holds from ponderhit";
    engine.Send("go ponder");
    engine.Send("stop");
    EXPECT_TRUE(engine.WaitFor("bestmove", Patience)) << "stop ends pondering with an answer";
}

TEST(UciProcessClient, TheEndOfTheInputStopsTheSearchAndTheProgram) {
    // Once the echoes finish, the pipe closes while a search is still running. The third script
    // has two searches: its second "position" ends the first one, and the end of the input ends
    // the other.
    for (const std::string& command :
         {"(echo 'position startpos'; echo 'go depth 30') | " + Engine + " uci",
          "(echo uci; echo 'go infinite') | " + Engine,
          "(echo 'go depth 30'; echo 'position startpos moves e2e3'; echo 'go depth 30') | " +
              Engine + " uci"}) {
        UciProcess engine(command);
        EXPECT_TRUE(engine.WaitFor("bestmove", Patience)) << command;
        std::optional<std::string> line;
        // Skips info lines; what remains is the next other line, or nothing when the output has
        // ended.
        while ((line = engine.ReadLine(Patience)))
            if (line->rfind("info", 0) != 0) break;
        // "e2e3" occurs in the third script alone, which owes a second "bestmove". After that its
        // output must end as well.
        if (command.find("e2e3") != std::string::npos) {
            ASSERT_TRUE(line) << command;
            EXPECT_EQ(line->rfind("bestmove", 0), 0u) << *line;
            line = engine.ReadLine(Patience);
        }
        // The message is evaluated on failure only, when there is a line, so the empty optional is
        // not dereferenced.
        EXPECT_FALSE(line) << command << ": " << *line;
    }
}

TEST(UciProcessClient, WithoutACommandAProgramIsAnsweredInItsProtocol) {
    UciProcess uci("(echo uci; echo quit) | " + Engine);
    // The whole line must match, version included. A missing answer is an empty optional, which
    // equals no string.
    EXPECT_EQ(uci.WaitFor("id name", Patience), "id name Nullmate " NULLMATE_VERSION);
    EXPECT_TRUE(uci.WaitFor("uciok", Patience));
    UciProcess xboard("(echo xboard; echo 'protover 2'; echo quit) | " + Engine);
    const auto features = xboard.WaitFor("feature", Patience);
    ASSERT_TRUE(features);
    EXPECT_NE(features->find("myname=\"Nullmate " NULLMATE_VERSION "\""), std::string::npos);
}

} // namespace
