// nullmate-engine uci under the online rules (antichess, giveaway, suicide): positions with
// castling, en passant and promotions to any piece, every kind of "go" answered once with a
// legal move, the levels' depths. Searches are limited by depth or nodes, never by time.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/notation/rulesnames.h"
#include "engine/notation/variantmoves.h"
#include "tools/engine/onlinegame.h"
#include "tools/engine/ucisession.h"

namespace {

// Sends whole sessions as text through RunUciSession and checks the lines that come back. The
// tests pick lines by how they begin, count the "bestmove" lines, and judge a move by setting up
// the same position with ParseOnlinePosition and parsing the move there, so the session is not its
// own witness. A session remembers its options and position from one command to the next, and the
// scripts name the variant before the position because the rules decide which moves are accepted.
std::vector<std::string> Lines(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    RunUciSession(in, out);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

// Order and duplicates are kept, so the size of the result tells how many times the session gave
// such a line.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& with) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(with, 0) == 0) found.push_back(line);
    return found;
}

// Splits at white space of any length; a blank text gives no words.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string w; stream >> w;)
        words.push_back(w);
    return words;
}

// The position text is used twice, once inside the session's command and once parsed directly by
// the test, so it must not contain the word "position" itself.
struct OnlineCase {
    const char* name;
    const char* rules;
    const char* position; ///< after "position"
    const char* go;       ///< after "go"
    const char* answer;   ///< the one move allowed, or "" for any legal one
};

// An answer is filled in where the rules or searchmoves leave a single move, as g2g4 in the last
// row. The rows with depth 0, mate 1 and a short clock check that such limits still bring an
// answer.
const OnlineCase Cases[] = {
    // The client takes en passant.
    {"antichess_en_passant_played", "antichess",
     "fen 4k3/4p3/8/3P4/8/8/8/4K3 b - - 0 1 moves e7e5 d5e6", "depth 3", ""},
    // e2e4 passes e3, and d4 must take it there: captures are compulsory.
    {"antichess_en_passant_taken", "antichess",
     "fen 4k3/8/8/8/3p4/8/4P3/4K3 w - - 0 1 moves e2e4", "depth 3", "d4e3"},
    {"giveaway_castles", "giveaway", "fen r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1 "
     "moves e1g1", "depth 3", ""},
    {"giveaway_both_castle", "giveaway",
     "fen r3k2r/p6p/8/8/8/8/P6P/R3K2R b KQkq - 0 1 moves e8g8 e1c1", "depth 3", ""},
    {"giveaway_from_start", "giveaway", "startpos moves e2e4 b7b5 f1b5", "nodes 3000", ""},
    {"suicide_underpromotion_played", "suicide", "fen 8/P7/8/8/8/8/8/7k w - - 0 1 moves a7a8n",
     "depth 3", ""},
    {"suicide_promotes", "suicide", "fen 8/P7/8/8/8/8/8/7k w - - 0 1", "depth 3", ""},
    {"suicide_from_start_clock", "suicide", "startpos moves e2e3", "wtime 200 btime 200", ""},
    {"suicide_depth_zero", "suicide", "startpos", "depth 0", ""},
    {"antichess_mate", "antichess", "fen 7r/8/8/8/8/8/8/R7 w - - 0 1", "mate 1", ""},
    {"antichess_searchmoves", "antichess", "startpos", "depth 2 searchmoves g2g4", "g2g4"},
};

class UciOnline : public ::testing::TestWithParam<OnlineCase> {};

TEST_P(UciOnline, AnswersOneLegalMove) {
    const OnlineCase& c = GetParam();
    const auto lines = Lines(std::string("setoption name UCI_Variant value ") + c.rules +
                             "\nposition " + c.position + "\ngo " + c.go + "\n");
    // A refused move would leave an earlier position standing, and the session would still answer
    // from there. Checking for errors first makes such a row fail with its real cause.
    EXPECT_TRUE(Starting(lines, "info string error").empty()) << ::testing::PrintToString(lines);
    const auto answers = Starting(lines, "bestmove ");
    // One "go" must give one answer, neither none nor two.
    ASSERT_EQ(answers.size(), 1u) << ::testing::PrintToString(lines);
    // Nine characters are the length of "bestmove " with its space.
    const std::string move = answers[0].substr(9);
    // The name is looked up and used without a check, so a row's rules must be a name that
    // OnlineRulesNamed knows.
    const Rules rules = *OnlineRulesNamed(c.rules);
    const OnlineGameSetUp setUp = ParseOnlinePosition(Words(c.position), rules);
    ASSERT_FALSE(setUp.error) << *setUp.error;
    // Parsing succeeds for a move allowed in this position under these rules, which is the test of
    // legality.
    const auto parsed = ParseVariantMove(setUp.game.position, rules, move);
    ASSERT_TRUE(parsed) << move;
    // Writing the parsed move again must give the same text, so a promotion sent without its
    // letter would not pass.
    EXPECT_EQ(VariantMoveName(*parsed), move) << "promotions carry their letter";
    // An empty answer means that any legal move will do.
    if (*c.answer != '\0') {
        EXPECT_EQ(move, c.answer);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UciOnline, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UciOnlineSession, WinsAreReportedAsMates) {
    const auto lines = Lines("setoption name UCI_Variant value giveaway\n"
                             "position fen 7r/8/8/8/8/8/8/RR6 w - - 0 1\ngo depth 5\n");
    const auto infos = Starting(lines, "info depth");
    ASSERT_FALSE(infos.empty());
    // White must lose two rooks and Black can take one at each turn, so two moves are the fewest
    // White can need. The last progress line is checked because it comes from the end of the
    // search.
    EXPECT_NE(infos.back().find(" score mate 2 "), std::string::npos) << infos.back();
}

TEST(UciOnlineSession, LevelsSearchTheirDepths) {
    // The limit of one node in the command must not cut these levels short: each still has to
    // finish the depth listed here.
    const struct {
        const char* level;
        int depth;
    } levels[] = {{"Easy", 2}, {"Medium", 4}, {"Hard", 6}};
    for (const auto& l : levels) {
        const auto lines = Lines(std::string("setoption name UCI_Variant value suicide\n"
                                             "setoption name Level value ") +
                                 l.level + "\nposition fen 4k3/1p6/8/8/8/8/6P1/4K3 w - - 0 1\n"
                                           "go nodes 1\n");
        const auto infos = Starting(lines, "info depth");
        ASSERT_FALSE(infos.empty()) << l.level;
        // The space after the number keeps depth 2 from matching a line for depth 20.
        EXPECT_EQ(infos.back().rfind("info depth " + std::to_string(l.depth) + " ", 0), 0u)
            << l.level << ": " << infos.back();
        EXPECT_EQ(Starting(lines, "bestmove ").size(), 1u);
    }
}

TEST(UciOnlineSession, GameOverAnswersNullMove) {
    // White has given away everything: it has won, there is nothing to play.
    const auto lines = Lines("setoption name UCI_Variant value antichess\n"
                             "position fen 7k/8/8/8/8/8/8/8 w - - 0 1\ngo depth 2\n");
    // The whole list is compared, so the null move must also be the one answer given.
    EXPECT_EQ(Starting(lines, "bestmove "), std::vector<std::string>{"bestmove 0000"});
}

TEST(UciOnlineSession, InfiniteWaitsForStopAndNewGameStartsOver) {
    // The infinite search answers once, after stop. Since ucinewgame comes between the move e2e4
    // and the search, the answer must be a move for White from the start; a reply by Black would
    // fail to parse below.
    const auto lines = Lines("setoption name UCI_Variant value giveaway\n"
                             "position startpos moves e2e4\nucinewgame\ngo infinite\nstop\n");
    const auto answers = Starting(lines, "bestmove ");
    ASSERT_EQ(answers.size(), 1u);
    // From the start again: White to move.
    const Rules rules = GiveawayRules();
    EXPECT_TRUE(ParseVariantMove(StartOnlineGame(rules).position, rules, answers[0].substr(9)))
        << answers[0];
}

TEST(UciOnlineSession, RefusedMovesAreReportedAndTheMovesBeforeThemStand) {
    // No castling in antichess.
    const auto lines = Lines("setoption name UCI_Variant value antichess\n"
                             "position fen r3k2r/p6p/8/8/8/8/P6P/R3K2R w KQkq - 0 1 moves e1d1 e8g8\n"
                             "go depth 1\n");
    const auto errors = Starting(lines, "info string error position: illegal move 'e8g8'");
    // The message quotes the refused move, and e1d1 before it is not complained about.
    EXPECT_EQ(errors.size(), 1u) << ::testing::PrintToString(lines);
    const auto answers = Starting(lines, "bestmove ");
    ASSERT_EQ(answers.size(), 1u);
    const Rules rules = AntichessRules();
    // The same position without the refused move: the king is on d1 and Black is to move. The FEN
    // carries no castling rights here, as these rules have no castling.
    const auto setUp = ParseOnlinePosition(Words("fen r3k2r/p6p/8/8/8/8/P6P/R3K2R w - - 0 1 moves e1d1"),
                                           rules);
    EXPECT_TRUE(ParseVariantMove(setUp.game.position, rules, answers[0].substr(9))) << answers[0];
}

TEST(UciOnlineSession, ClassicRulesComeBack) {
    const auto lines = Lines("setoption name UCI_Variant value suicide\n"
                             "setoption name UCI_Variant value nullmate-kmd\n"
                             "position startpos moves e2e4 d7d5\ngo depth 1\n");
    // The classic game knows no choice: e4xd5 is its only move too, but its variant line shows.
    EXPECT_EQ(Starting(lines, "bestmove "), std::vector<std::string>{"bestmove e4d5"});
    // The line appears once, for the change back to nullmate-kmd.
    EXPECT_EQ(Starting(lines, "info string variant nullmate-kmd").size(), 1u);
}

} // namespace
