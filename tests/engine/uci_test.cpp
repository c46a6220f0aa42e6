// nullmate-engine uci: sessions as transcripts, in process on string streams, and one through
// the real binary. Searches are limited by nodes or depth, never by time.
#include "tools/engine/ucisession.h"

#include <sstream>

#include <gtest/gtest.h>

#include "engine/classic/search.h"
#include "engine/rules/evaluate.h"
#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/rules/gameend.h"
#include "engine/rules/settings.h"
#include "tools/engine/toolsearch.h"
#include "tools/match/uciprocess.h"

namespace {

// Plays whole UCI scripts into RunUciSession on string streams and compares the lines that come
// back. Answers and Progress split that output between them: one drops the "info depth" lines, the
// other keeps nothing else, so replies and search reports are checked apart. Tables of Transcript
// cases cover the fixed dialogues, and further tests compare sessions with each other, with a
// direct GameSearch run or with a line replayed on a board. The UciProcessTest cases talk to the
// real binary instead, where commands and answers cross while a search is running.
const std::string StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";
// Side 2's pawn on e7 has one move, a promotion; side 1 has a lone king (All must die).
const std::string PromotionFen = "8/4P3/8/8/8/8/8/k7 w - - 0 1";

// The session's answer lines, without the search's progress ("info depth ...").
std::vector<std::string> Answers(const std::string& input) {
    // A new session alone does not clear what the engine keeps outside it, so the reset stops one
    // script from colouring the next within the same process.
    ResetEngineState();
    std::istringstream in(input);
    std::ostringstream out;
    // The call comes back after "quit" or at the end of the input, with a running search already
    // answered, so the text read below is complete.
    RunUciSession(in, out);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        if (line.rfind("info depth", 0) != 0) lines.push_back(line);
    return lines;
}

// The counterpart of Answers: "bestmove", "readyok" and "info string" lines are dropped here, so a
// test that needs both halves has to run its script through both functions.
std::vector<std::string> Progress(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    RunUciSession(in, out);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        if (line.rfind("info depth", 0) == 0) lines.push_back(line);
    return lines;
}

// The name becomes part of the test's name, so it must be unique within its table and made of
// letters and digits.
struct Transcript {
    const char* name;
    std::string input;
    std::vector<std::string> answers; ///< an entry ending in '*' matches any line it starts
};

// GoogleTest finds this overload by the argument's type and prints the short name in place of the
// whole script.
void PrintTo(const Transcript& t, std::ostream* os) { *os << t.name; }

class UciTranscript : public ::testing::TestWithParam<Transcript> {};

TEST_P(UciTranscript, AnswersAsWritten) {
    const Transcript& t = GetParam();
    const std::vector<std::string> got = Answers(t.input);
    // The counts must agree before the loop, since it indexes t.answers by the position in got; a
    // missing or an extra line therefore ends the test here with all the lines printed.
    ASSERT_EQ(got.size(), t.answers.size()) << ::testing::PrintToString(got);
    for (std::size_t k = 0; k < got.size(); ++k) {
        const std::string& want = t.answers[k];
        // The entry "bestmove *" is cut to "bestmove " and accepts any move after it. The empty()
        // test comes first because back() on an empty string is undefined.
        if (!want.empty() && want.back() == '*')
            EXPECT_EQ(got[k].rfind(want.substr(0, want.size() - 1), 0), 0u) << got[k];
        else
            EXPECT_EQ(got[k], want);
    }
}

// Errors travel as "info string" lines, which Answers keeps because they do not start with "info
// depth".
const std::string Err = "info string error ";

// Commands that succeed quietly, such as "setoption name Level", add no answer line, whereas
// setting UCI_Variant adds one. The second option line in VariantAnnouncesItsLayout shows that
// option names and variant values are matched without regard to case. In QuitEndsAnInfiniteSearch
// the "isready" after "quit" must stay unanswered, so one "bestmove" is the whole output.
INSTANTIATE_TEST_SUITE_P(
    Good, UciTranscript,
    ::testing::Values(
        Transcript{"HandshakeNamesTheOptions",
                   "uci\nisready\n",
                   {"id name Nullmate " NULLMATE_VERSION, "id author *",
                    "option name UCI_Variant type combo default nullmate-kmd var nullmate-kmd var "
                    "nullmate-amd var antichess var giveaway var suicide",
                    "option name Level type combo default Expert var Easy var Medium var Hard var "
                    "Expert",
                    "option name Hash type spin default 16 min 1 max 4096",
                    "option name MultiPV type spin default 1 min 1 max 5",
                    "option name Ponder type check default false",
                    "option name Move Overhead type spin default 30 min 0 max 5000",
                    "option name UCI_LimitStrength type check default false",
                    "option name UCI_Elo type spin default 2180 min 800 max 2180",
                    "option name Clear Hash type button",
                    "option name TablePath type string default <empty>",
                    "option name Threads type spin default 1 min 1 max *", "uciok", "readyok"}},
        Transcript{"VariantAnnouncesItsLayout",
                   "setoption name UCI_Variant value nullmate-amd\n"
                   "setoption name uci_variant value NULLMATE-KMD\n",
                   {"info string variant nullmate-amd files 8 ranks 8 pocket 0 template fairy "
                    "startpos " +
                        StartFen,
                    "info string variant nullmate-kmd files 8 ranks 8 pocket 0 template fairy "
                    "startpos " +
                        StartFen}},
        Transcript{
            "PromotionIsWrittenWithQ",
            "setoption name UCI_Variant value nullmate-amd\nsetoption name Level value Easy\n"
            "position fen " +
                PromotionFen +
                "\ngo\nsetoption name Level value Expert\n"
                "go nodes 100\n",
            {"info string variant *", "bestmove e7e8q", "bestmove e7e8q"}},
        Transcript{"WonGameAnswersNullMove", // side 1's king is gone
                   "position fen 8/8/8/8/8/8/8/K7 b - - 0 1\ngo nodes 100\n"
                   "setoption name Level value Hard\ngo\n",
                   {"bestmove 0000", "bestmove 0000"}},
        Transcript{"SideWithoutAMoveAnswersNullMove", // White's pawn is blocked
                   "setoption name UCI_Variant value nullmate-amd\n"
                   "position fen k7/8/8/8/8/p7/P7/8 w - - 0 1\ngo depth 3\n",
                   {"info string variant *", "bestmove 0000"}},
        Transcript{"IsReadyIsAnsweredWhileThinking",
                   "position startpos\ngo infinite\nisready\nstop\nisready\n",
                   {"readyok", "bestmove *", "readyok"}},
        Transcript{"QuitEndsAnInfiniteSearch",
                   "position startpos moves e2e3\ngo infinite\nquit\nisready\n",
                   {"bestmove *"}},
        Transcript{"EndOfInputEndsAnInfiniteSearch", "go infinite\n", {"bestmove *"}},
        Transcript{"StopWithoutSearchIsQuiet", "stop\nstop\nisready\n", {"readyok"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each refused line gives one error and the session reads on, so the answers stand in the order of
// the input. An unknown option is echoed in lower case, 'colour' for "Colour", but a bad value as
// it was typed. BadLimits sends six "go" commands and expects ten lines: four errors and six
// "bestmove" answers.
INSTANTIATE_TEST_SUITE_P(
    Bad, UciTranscript,
    ::testing::Values(
        Transcript{"UnknownCommand", "hello world\n", {Err + "unknown command 'hello'"}},
        Transcript{"BadOptions",
                   "setoption name Colour value red\nsetoption name Level value Grandmaster\n"
                   "setoption name Hash value 0\nsetoption name Hash value 9x\nsetoption value 3\n"
                   "setoption name UCI_Variant value chess\nsetoption name\n"
                   "setoption name MultiPV value 0\nsetoption name multipv value 6\n",
                   {Err + "setoption: unknown option 'colour'",
                    Err + "setoption: Level has no value 'Grandmaster'",
                    Err + "setoption: Hash must be 1 to 4096, got '0'",
                    Err + "setoption: Hash must be 1 to 4096, got '9x'",
                    Err + "setoption: expected 'name'",
                    Err + "setoption: UCI_Variant has no value 'chess'",
                    Err + "setoption: missing option name",
                    Err + "setoption: MultiPV must be 1 to 5, got '0'",
                    Err + "setoption: MultiPV must be 1 to 5, got '6'"}},
        Transcript{"BadPositions",
                   "position\nposition middlegame\nposition startpos e2e4\n"
                   "position startpos moves e2e5\nposition startpos moves e2e4 e7e5 e5e4\n"
                   "position startpos moves e2e3 b7b5 e3e4\nposition startpos moves Nf3\n"
                   "position fen 8/8/8 w\nposition fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX "
                   "w - - 0 1\n",
                   {Err + "position: expected 'startpos' or 'fen'",
                    Err + "position: expected 'startpos' or 'fen', got 'middlegame'",
                    Err + "position: expected 'moves', got 'e2e4'",
                    Err + "position: illegal move 'e2e5'", Err + "position: illegal move 'e5e4'",
                    Err + "position: illegal move 'e3e4'", // the capture b5 is compulsory
                    Err + "position: illegal move 'Nf3'", Err + "position: FEN*",
                    Err + "position: FEN*"}},
        // The ends of the advertised range are taken, one past them is refused.
        Transcript{"EloOutsideItsRange",
                   "setoption name UCI_Elo value 799\nsetoption name UCI_Elo value 800\n"
                   "setoption name UCI_Elo value 2180\nsetoption name UCI_Elo value 2181\n",
                   {Err + "setoption: UCI_Elo must be 800 to 2180, got '799'",
                    Err + "setoption: UCI_Elo must be 800 to 2180, got '2181'"}},
        Transcript{"MoveAfterTheEnd",
                   "position fen 8/8/8/8/8/8/8/K7 b - - 0 1 moves a1a2\n",
                   {Err + "position: move 'a1a2' comes after the end of the game"}},
        // A "go" is never refused: what it cannot read is named, and it still gets its answer.
        Transcript{"BadLimits",
                   "go depth x\ngo nodes -5\ngo ponder\ngo wibble 3\ngo depth\ngo movetime 1.5\n",
                   {Err + "go: depth needs a number, got 'x'", "bestmove *",
                    Err + "go: nodes must not be negative", "bestmove *", "bestmove *",
                    "bestmove *", Err + "go: depth needs a number", "bestmove *",
                    Err + "go: movetime needs a number, got '1.5'", "bestmove *"}}),
    [](const auto& info) { return std::string(info.param.name); });

// As other engines do: the moves before the first refused one stand, and "go" searches what
// the last "position" set up, never the one before it.
INSTANTIATE_TEST_SUITE_P(
    Refused, UciTranscript,
    ::testing::Values(
        Transcript{"TheMovesBeforeAnIllegalOneStand", // after e3 b5, Bxb5 is compulsory
                   "setoption name Level value Easy\nposition startpos\n"
                   "position startpos moves e2e3 b7b5 zz\ngo\n",
                   {Err + "position: illegal move 'zz'", "bestmove f1b5"}},
        Transcript{"TheMovesBeforeAMoveOfTheWrongSideStand",
                   "setoption name Level value Easy\nposition startpos\n"
                   "position startpos moves e2e3 b7b5 b5b4\ngo\n",
                   {Err + "position: illegal move 'b5b4'", "bestmove f1b5"}},
        Transcript{
            "TheEndOfTheGameStands",
            "position startpos\nposition fen 8/8/8/8/8/8/8/K7 b - - 0 1 moves a1a2\n"
            "go nodes 100\n",
            {Err + "position: move 'a1a2' comes after the end of the game", "bestmove 0000"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UciSession, APositionThatCannotBeSetUpLeavesTheStartPosition) {
    const std::string level = "setoption name Level value Medium\n";
    // The reference answer. Medium searches to a fixed depth, so the same position gives the same
    // move in each later session.
    const auto start = Answers(level + "position startpos\ngo\n");
    ASSERT_EQ(start.size(), 1u);
    for (const char* refused :
         {"position fen nonsense", "position fen 8/8/8 w", "position middlegame", "position"}) {
        // The position before has one move only, so an answer from it would show.
        const auto got =
            Answers(level + "position startpos moves e2e3 b7b5\n" + refused + "\ngo\n");
        // One error line for the refused command, then the move for the "go" that follows it.
        ASSERT_EQ(got.size(), 2u) << refused;
        EXPECT_EQ(got[0].rfind(Err, 0), 0u) << got[0];
        EXPECT_EQ(got[1], start[0]) << refused;
    }
}

// The answer of a level for a position, through a whole session.
std::string SessionMove(const std::string& level, const std::string& variant,
                        const std::string& position) {
    // The variant option announces its layout first, so the move is the last line and not the only
    // one. The node limit is sent to show that it leaves these levels alone: the caller compares
    // the move with a run bounded by depth only.
    const auto lines =
        Answers("setoption name UCI_Variant value " + variant + "\nsetoption name Level value " +
                level + "\nposition " + position + "\ngo nodes 5000\n");
    return lines.empty() ? "" : lines.back();
}

// Two variants, three levels and three positions make 18 comparisons between a session's move and
// a direct GameSearch run.
TEST(UciClassic, EachLevelAnswersAsTheGameDoesAtItsDepth) {
    struct Case {
        const char* position; // after "position"
        const char* fen;      // the same position
    };
    // Both fields of a case must describe the same position, because the session is given the
    // first and the direct search the second. After g1f3 e7e5 f3e5 g7g6, for instance, the knight
    // stands on e5, Black's e-pawn is gone and White is to move.
    const Case cases[] = {
        {"startpos", StartFen.c_str()},
        {"startpos moves e2e3", "rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR b - - 0 1"},
        {"startpos moves g1f3 e7e5 f3e5 g7g6",
         "rnbqkbnr/pppp1p1p/6p1/4N3/8/8/PPPPPPPP/RNBQKB1R w - - 0 3"},
    };
    const struct {
        const char* name;
        int depth;
    } levels[] = {{"Easy", 2}, {"Medium", 4}, {"Hard", 6}};
    for (const char* variant : {"nullmate-kmd", "nullmate-amd"})
        for (const auto& level : levels)
            for (const Case& c : cases) {
                const auto read = ReadFen(c.fen);
                ASSERT_TRUE(std::holds_alternative<FenPosition>(read)) << c.fen;
                FenPosition p = std::get<FenPosition>(read);
                // The direct run has to be finished before SessionMove is called, as that goes
                // through Answers and resets the engine again. The variant is set after the reset
                // so that it is the one in force for the run.
                ResetEngineState();
                SetRulesVariant(std::string(variant) == "nullmate-kmd" ? KingMustDie : AllMustDie);
                std::uint64_t nodes = 0;
                // The run gets the board by pointer, so a copy is kept: CoordinateMove has to see
                // the position in which the move is made.
                const Board before = p.board;
                const PackedMove move =
                    GameSearch().run(&p.board, p.sideToMove, level.depth, &nodes);
                EXPECT_EQ(SessionMove(level.name, variant, c.position),
                          "bestmove " + CoordinateMove(before, move))
                    << variant << ' ' << level.name << ' ' << c.position;
            }
}

// A refused "position" sets up what it can (above); a refused option or limit changes nothing.
TEST(UciSession, BadCommandsLeaveThePositionAsItWas) {
    const std::string setup = "setoption name Level value Medium\nposition startpos moves e2e3\n";
    const auto plain = Answers(setup + "go\n");
    // The refused "zz" still leaves e2e3 on the board, the same position that the setup gave, so
    // the last "go" has to find the same move.
    const auto spoilt =
        Answers(setup + "position startpos moves e2e3 zz\n"
                        "setoption name UCI_Variant value chess\ngo depth -1\ngo\n");
    ASSERT_FALSE(plain.empty());
    // "go depth -1" is answered too, after its error, so only the last lines are compared.
    EXPECT_EQ(spoilt.back(), plain.back());
}

TEST(UciSession, SameNodeLimitGivesTheSameAnswer) {
    const std::string game = "ucinewgame\nposition startpos moves e2e3 b7b5 f1b5 c8a6\n"
                             "go nodes 20000\n";
    const auto first = Answers(game);
    // Both games run in one session here. The second begins with "ucinewgame", so nothing that the
    // first search stored may change its answer, although both stop at the same 20000 nodes.
    const auto again = Answers(game + game);
    ASSERT_EQ(again.size(), 2u);
    // This compares two separate sessions, the next line two games within one.
    EXPECT_EQ(first.back(), again[0]);
    EXPECT_EQ(again[0], again[1]) << "a new game forgets the one before";
}

// Checks the form only, not whether the move is legal: "e2e4" and "e7e8q" pass, "e2e9" fails on
// its last rank. The length is tested first, which keeps each index inside the word.
bool IsCoordinateMove(const std::string& w) {
    return (w.size() == 4 || (w.size() == 5 && w[4] == 'q')) && w[0] >= 'a' && w[0] <= 'h' &&
           w[1] >= '1' && w[1] <= '8' && w[2] >= 'a' && w[2] <= 'h' && w[3] >= '1' && w[3] <= '8';
}

// Whether the words of `line` fit `pattern`: "#" a number, "-#" one with an optional sign,
// "a|b" either word, "moves" one or more coordinate moves to the end; other words as written.
bool Fits(const std::string& line, const std::vector<std::string>& pattern) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string w; stream >> w;)
        words.push_back(w);
    // The word is taken by value because the sign is cut off it: "-12" becomes "12" and passes,
    // while a lone "-" becomes empty and is refused.
    const auto number = [](std::string w, bool sign) {
        if (sign && !w.empty() && w[0] == '-') w.erase(0, 1);
        return !w.empty() && w.find_first_not_of("0123456789") == std::string::npos;
    };
    // Counts the words used up so far; each pattern entry takes one, except "moves", which takes
    // all that are left.
    std::size_t k = 0;
    for (const std::string& p : pattern) {
        // This entry returns at once, so it must be the last of its pattern. With no word left it
        // fails, so "pv" without a move does not fit.
        if (p == "moves") {
            if (k == words.size()) return false;
            for (; k < words.size(); ++k)
                if (!IsCoordinateMove(words[k])) return false;
            return true;
        }
        if (k == words.size()) return false;
        const std::string& w = words[k++];
        // Bars are put round both sides so that only whole alternatives match: "|cp|mate|"
        // contains "|mate|" but not "|mat|".
        const bool fits = p == "#"    ? number(w, false)
                          : p == "-#" ? number(w, true)
                          : p.find('|') != std::string::npos
                              ? ("|" + p + "|").find("|" + w + "|") != std::string::npos
                              : w == p;
        if (!fits) return false;
    }
    // Words left over after the last entry make the line fail, so an unexpected extra field is
    // noticed.
    return k == words.size();
}

TEST(UciSession, ProgressLinesCarryTheUsualFields) {
    const std::vector<std::string> expert = {"info",  "depth", "#",   "score", "cp|mate", "-#",
                                             "nodes", "#",     "nps", "#",     "time",    "#"};
    // A line may come with or without its moves, so both patterns are accepted below.
    std::vector<std::string> expertWithPv = expert;
    expertWithPv.insert(expertWithPv.end(), {"pv", "moves"});
    const auto deep = Progress("position startpos\ngo depth 3\n");
    ASSERT_FALSE(deep.empty());
    for (const std::string& line : deep)
        EXPECT_TRUE(Fits(line, expert) || Fits(line, expertWithPv)) << line;
    // The classic search reports no score: it returns its move alone.
    const auto hard = Progress("setoption name Level value Hard\nposition startpos\ngo\n");
    // Hard gives one report for its whole search, not one for each depth. Its search is called
    // with depth 6 in the level test above and reported as 7 here, as depth 0 already scores the
    // root's own moves.
    ASSERT_EQ(hard.size(), 1u);
    EXPECT_TRUE(
        Fits(hard[0], {"info", "depth", "7", "nodes", "#", "nps", "#", "time", "#", "pv", "moves"}))
        << hard[0];
    EXPECT_FALSE(Fits("info depth 7 nodes 5 nps 1 time 0 pv e2e9",
                      {"info", "depth", "7", "nodes", "#", "nps", "#", "time", "#", "pv", "moves"}))
        << "the check itself sees a bad move";
}

TEST(UciProcessTest, TheBinarySpeaksUciAndQuits) {
    UciProcess engine(std::string(NULLMATE_ENGINE_TOOL) + " uci");
    engine.Send("uci");
    EXPECT_TRUE(engine.WaitFor("uciok", 10000));
    engine.Send("position startpos moves e2e3");
    engine.Send("go infinite");
    engine.Send("isready");
    // The search has no limit and has not been told to stop, so this reply can only come if the
    // engine reads commands while it thinks.
    EXPECT_EQ(engine.WaitFor("readyok", 10000), "readyok");
    engine.Send("stop");
    const auto answer = engine.WaitFor("bestmove", 10000);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(Fits(*answer, {"bestmove", "moves"})) << *answer;
    engine.Send("quit");
    // After "quit" no line may follow, so an empty result is the one wanted.
    EXPECT_FALSE(engine.ReadLine(10000)) << "the engine exits and closes its output";
}

TEST(UciProcessTest, EachGoGetsExactlyOneAnswer) {
    // Instant answers (a single legal move) while the next command is being read: the reading
    // must not flush the output under the searching thread, which once doubled an answer.
    UciProcess engine(std::string(NULLMATE_ENGINE_TOOL) + " uci");
    engine.Send("setoption name UCI_Variant value nullmate-amd");
    // All the commands are sent before any answer is read, so the engine often has the next
    // command waiting while a search is finishing.
    const int searches = 300;
    for (int k = 0; k < searches; ++k) {
        engine.Send("position fen " + PromotionFen);
        engine.Send("go nodes 1");
    }
    engine.Send("position startpos"); // waits for the last answer
    engine.Send("isready");
    int answers = 0;
    // The loop also ends when no line comes, so a lost answer shows up as a low count below and
    // does not hang the test.
    while (const auto line = engine.ReadLine(10000)) {
        if (*line == "readyok") break;
        if (line->rfind("bestmove", 0) != 0) continue;
        EXPECT_EQ(*line, "bestmove e7e8q");
        ++answers;
    }
    // Equality catches both faults: a doubled answer raises the count, a lost one lowers it.
    EXPECT_EQ(answers, searches);
}

TEST(UciSession, MultiPvGivesEachDepthItsLinesInOrder) {
    const auto lines = Progress("setoption name MultiPV value 3\nposition startpos\ngo depth 3\n");
    // Three depths with three lines each.
    ASSERT_EQ(lines.size(), 9u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::istringstream words(lines[k]);
        std::string info, depthWord, multipvWord, score;
        int depth = 0, line = 0;
        words >> info >> depthWord >> depth >> multipvWord >> line >> score;
        EXPECT_EQ(depth, static_cast<int>(k / 3) + 1) << lines[k];
        EXPECT_EQ(multipvWord, "multipv") << lines[k];
        EXPECT_EQ(line, static_cast<int>(k % 3) + 1) << lines[k];
        EXPECT_EQ(score, "score") << lines[k];
    }
    // The three lines of the last depth start with three moves, the first the one played.
    std::vector<std::string> firsts;
    // Indices 6 to 8 are the three lines of depth 3. The first 4 skips " pv " itself and the
    // second takes the move, which has four characters because no pawn can promote on the first
    // move.
    for (std::size_t k = 6; k < 9; ++k)
        firsts.push_back(lines[k].substr(lines[k].find(" pv ") + 4, 4));
    EXPECT_NE(firsts[0], firsts[1]);
    EXPECT_NE(firsts[1], firsts[2]);
    EXPECT_NE(firsts[0], firsts[2]);
    // Progress threw the "bestmove" line away, so the script is run again; a limit by depth makes
    // the two runs comparable.
    const auto answers =
        Answers("setoption name MultiPV value 3\nposition startpos\ngo depth 3\n");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], "bestmove " + firsts[0]);
    // One line, as before: no multipv field.
    for (const std::string& line : Progress("position startpos\ngo depth 2\n"))
        EXPECT_EQ(line.find("multipv"), std::string::npos) << line;
}

TEST(UciSession, MateCountsTheWinnersMoves) {
    // Black walks its king onto the rook's file: White must take it, and Black has won.
    const auto lines = Progress("position fen 4k3/8/8/8/8/8/8/3R3K b - - 0 1\ngo depth 4\n");
    ASSERT_FALSE(lines.empty());
    // The king's step and the rook's capture are two plies, but only Black's one move is counted.
    // The score is positive because Black, the side to move, is the winner. The spaces round the
    // text keep "mate 1" from matching "mate 10".
    EXPECT_NE(lines.back().find(" score mate 1 "), std::string::npos) << lines.back();
}

// "go mate N" asks the solver first: its proven line is reported with the winner's moves, it
// is played out to Black's win, and the move answered is its first. Without a win within N
// moves the Expert answers as before.
TEST(UciSession, GoMateAnswersWithTheSolversProvenLine) {
    const std::string input = "position startpos moves e2e3\ngo mate 3\n";
    const auto lines = Progress(input);
    // A proven win takes the place of the Expert's iterations, so there is one report and not one
    // for each depth.
    ASSERT_EQ(lines.size(), 1u);
    // Depth counts plies and mate counts the winner's moves: two by Black and two by White make
    // depth 4 and mate 2.
    EXPECT_EQ(lines[0].rfind("info depth 4 score mate 2 nodes ", 0), 0u) << lines[0];
    const std::size_t pvAt = lines[0].find(" pv ");
    ASSERT_NE(pvAt, std::string::npos);
    std::istringstream pv(lines[0].substr(pvAt + 4));
    // The line is replayed on a board of its own, starting after e2e3. White is Side2 and has just
    // moved, so Side1 is next.
    FenPosition at = InitialFenPosition();
    ApplyMove(&at.board, *ParseMove(at.board, Side2, "e2e3"));
    int side = Side1;
    std::string first;
    for (std::string move; pv >> move; side = OpponentOf(side)) {
        if (first.empty()) first = move;
        // The game must still be open before each move, which means that the win comes with the
        // last move of the line and not earlier.
        ASSERT_EQ(VerdictOf(at.board, side, KingMustDie), NoSide) << move;
        const auto parsed = ParseMove(at.board, side, move);
        ASSERT_TRUE(parsed) << move;
        ApplyMove(&at.board, *parsed);
    }
    // After an even number of moves it is Side1's turn again, and Side1 has won because its king
    // has been taken.
    EXPECT_EQ(VerdictOf(at.board, side, KingMustDie), Side1);
    EXPECT_EQ(Answers(input), std::vector<std::string>{"bestmove " + first});
    // No win in one from the start: the Expert's iterations, then its move.
    const auto expert = Progress("position startpos\ngo mate 1 nodes 2000\n");
    ASSERT_FALSE(expert.empty());
    EXPECT_EQ(expert[0].rfind("info depth 1 score cp ", 0), 0u) << expert[0];
}

} // namespace
