// nullmate-engine xboard under XBoard's own suicide and giveaway (and our antichess): short
// games as CECP transcripts, castling by the king's move, promotions with their letter, undo,
// and the result lines, draws included. Searches are limited by depth ("sd").
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/notation/fen.h"
#include "engine/notation/variantmoves.h"
#include "tools/engine/onlinegame.h"
#include "tools/engine/xboardsession.h"

namespace {

// Runs whole XBoard transcripts in process and checks the lines that come back. Session feeds all
// the input at once and splits the output into lines. The engine's choice of move is not fixed, so
// tests with searches replay the game on an OnlineGame of their own, where Play accepts only what
// the rules allow. Results at the end of a game are fixed text and are compared directly.
std::vector<std::string> Session(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    RunXboardSession(in, out);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

OnlineGame GameAt(const char* fen) {
    auto read = ReadVariantFen(fen);
    EXPECT_TRUE(std::holds_alternative<VariantPosition>(read)) << fen;
    // std::get throws if the FEN was refused, so a bad position cannot be played on.
    return OnlineGame{std::get<VariantPosition>(read), {}};
}

// Plays `move` in `game` when the rules allow it; false when they do not.
bool Play(OnlineGame* game, const Rules& rules, const std::string& move) {
    // Parsing decides whether the move is legal. A refused move returns before PlayOnline, so the
    // game stays as it was.
    const auto parsed = ParseVariantMove(game->position, rules, move);
    if (!parsed) return false;
    PlayOnline(game, *parsed);
    return true;
}

TEST(XboardOnline, GiveawayCastlesBothWaysWithUndo) {
    const char* fen = "r3k2r/p6p/8/8/8/8/P6P/R3K2R w KQkq - 0 1";
    // In force mode the engine does not answer e1g1 until "go". The second "force" stops it again,
    // and "remove" takes back two plies, its reply and the castling, so e1c1 starts from the same
    // position.
    const auto lines = Session(std::string("xboard\nnew\nvariant giveaway\nforce\nsetboard ") +
                               fen + "\nusermove e1g1\nsd 2\ngo\nforce\nremove\nusermove e1c1\n"
                                     "go\nping 1\n");
    // No setup line: XBoard knows giveaway. The replies, then the pong.
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    // rfind with position 0 tests whether the line begins with "move "; substr(5) later cuts those
    // five characters off.
    ASSERT_EQ(lines[0].rfind("move ", 0), 0u) << lines[0];
    ASSERT_EQ(lines[1].rfind("move ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "pong 1");
    const Rules rules = GiveawayRules();
    // Two separate games, because each reply answers a different castling move from the same
    // start.
    OnlineGame first = GameAt(fen), second = GameAt(fen);
    EXPECT_TRUE(Play(&first, rules, "e1g1"));
    EXPECT_TRUE(Play(&first, rules, lines[0].substr(5))) << lines[0];
    EXPECT_TRUE(Play(&second, rules, "e1c1"));
    EXPECT_TRUE(Play(&second, rules, lines[1].substr(5))) << lines[1];
}

TEST(XboardOnline, AGiveawayGameFromTheStart) {
    const auto lines = Session("xboard\nprotover 2\nnew\nvariant giveaway\nsd 2\n"
                               "usermove e2e3\nusermove b2b4\nusermove a2a3\nping 7\n");
    // The feature line, replies to what was legal, "Illegal move" to what was not, the pong.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), "pong 7");
    const Rules rules = GiveawayRules();
    OnlineGame game = StartOnlineGame(rules);
    const std::vector<std::string> sent = {"e2e3", "b2b4", "a2a3"};
    // Counts the moves of ours that have been answered, by a reply or by a refusal.
    std::size_t next = 0;
    // Skips the feature line at the front and the pong at the end.
    for (std::size_t k = 1; k + 1 < lines.size(); ++k) {
        // A reply of the engine can make a capture compulsory, so b2b4 or a2a3 may be refused. Our
        // copy of the game must then refuse it too; the prefix is 14 characters long.
        if (lines[k].rfind("Illegal move: ", 0) == 0) {
            EXPECT_FALSE(Play(&game, rules, lines[k].substr(14))) << lines[k];
            ++next;
            continue;
        }
        ASSERT_LT(next, sent.size());
        // Our move goes in before the engine's reply, which keeps the copy in step with the
        // session.
        EXPECT_TRUE(Play(&game, rules, sent[next++]));
        ASSERT_EQ(lines[k].rfind("move ", 0), 0u) << lines[k];
        EXPECT_TRUE(Play(&game, rules, lines[k].substr(5))) << lines[k];
    }
}

TEST(XboardOnline, EnginePromotesWithTheLetter) {
    const auto lines = Session("new\nvariant suicide\nforce\nsetboard 8/P7/8/8/8/8/8/7k w - - 0 1\n"
                               "sd 2\ngo\n");
    ASSERT_GE(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 10u) << lines[0]; // "move a7a8n"
    // The choice of piece is left to the search, so only the squares are fixed here; playing the
    // move below checks the letter.
    EXPECT_EQ(lines[0].substr(0, 9), "move a7a8");
    OnlineGame game = GameAt("8/P7/8/8/8/8/8/7k w - - 0 1");
    EXPECT_TRUE(Play(&game, SuicideRules(), lines[0].substr(5)));
}

TEST(XboardOnline, ResultsAtTheEnd) {
    // The pawns lock: after h3 Black has no move, with three pieces against three (a draw in
    // suicide) or five against four (a loss in suicide, a win in antichess).
    const std::string locked = "8/8/8/p1p5/P1P4p/8/7P/8 w - - 0 1";
    const std::string more = "8/8/8/p1p1p3/P1P1p2p/4P3/7P/8 w - - 0 1";
    // Each answer is the complete output, and "force" keeps the engine from adding moves. The
    // fifty-move case starts at 99, so the one quiet king move reaches 100. In the repetition case
    // eight king moves bring the first position back for the third time.
    const struct {
        const char* name;
        std::string input;
        std::vector<std::string> answer;
    } cases[] = {
        {"suicide equal count", "new\nvariant suicide\nforce\nsetboard " + locked +
                                    "\nusermove h2h3\n", {"1/2-1/2 {Draw}"}},
        {"suicide more pieces", "new\nvariant suicide\nforce\nsetboard " + more +
                                    "\nusermove h2h3\n", {"1-0 {White wins}"}},
        {"antichess no move", "new\nvariant antichess\nforce\nsetboard " + more +
                                  "\nusermove h2h3\n",
         {"setup (PNBRQ..............Kpnbrq..............k) 8x8+0_suicide "
          "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
          "0-1 {Black wins}"}},
        {"giveaway fifty moves", "new\nvariant giveaway\nforce\nsetboard 7k/7p/8/8/8/8/8/K7 w - - "
                                 "99 80\nusermove a1b1\n", {"1/2-1/2 {Draw by the fifty-move rule}"}},
        {"giveaway repetition", "new\nvariant giveaway\nforce\nsetboard 7k/8/8/8/8/8/8/K7 w - - 0 1\n"
                                "usermove a1b1\nusermove h8g8\nusermove b1a1\nusermove g8h8\n"
                                "usermove a1b1\nusermove h8g8\nusermove b1a1\nusermove g8h8\n",
         {"1/2-1/2 {Draw by repetition}"}},
        {"no castling in antichess", "new\nvariant antichess\nforce\nsetboard "
                                     "r3k2r/p6p/8/8/8/8/P6P/R3K2R w KQkq - 0 1\nusermove e1g1\n",
         {"setup*", "Illegal move: e1g1"}},
        {"a move after the end", "new\nvariant suicide\nforce\nsetboard " + locked +
                                     "\nusermove h2h3\nusermove a5a4\n",
         {"1/2-1/2 {Draw}", "Illegal move: a5a4"}},
        {"the engine does not move after the end", "new\nvariant suicide\nforce\nsetboard " +
                                                       locked + "\nusermove h2h3\ngo\nping 2\n",
         {"1/2-1/2 {Draw}", "pong 2"}},
    };
    for (const auto& c : cases) {
        const auto lines = Session(c.input);
        // The count is checked first, so that the loop stays within the answers and a surplus
        // line, such as a move after the end, fails the case.
        ASSERT_EQ(lines.size(), c.answer.size()) << c.name << ::testing::PrintToString(lines);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            // "setup*" stands for any line beginning with "setup "; its full text is compared in
            // the "antichess no move" case.
            if (c.answer[k] == "setup*") {
                EXPECT_EQ(lines[k].rfind("setup ", 0), 0u) << c.name;
            } else {
                EXPECT_EQ(lines[k], c.answer[k]) << c.name;
            }
        }
    }
}

} // namespace
