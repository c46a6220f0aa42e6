// nullmate-engine xboard: CECP sessions as transcripts, in process. The engine's moves are
// checked by playing them; searches are limited by depth ("sd").
#include "tools/engine/xboardsession.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/classic/search.h"
#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/rules/movegen.h"

namespace {

std::vector<std::string> Session(const std::string& input) {
    ResetEngineState();
    std::istringstream in(input);
    std::ostringstream out;
    RunXboardSession(in, out);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

TEST(Xboard, AnnouncesItsFeaturesInOneLine) {
    const auto lines = Session("xboard\nprotover 2\n");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "feature variants=\"nullmate-kmd,nullmate-amd,suicide,giveaway,antichess\" "
                        "setboard=1 usermove=1 "
                        "ping=1 sigint=0 sigterm=0 colors=0 san=0 myname=\"Nullmate " NULLMATE_VERSION
                        "\" done=1");
}

TEST(Xboard, AGameFromTheStartWithLegalRepliesAndPongsInOrder) {
    const auto lines = Session("xboard\nprotover 2\naccepted variants\nnew\nsd 2\nping 1\n"
                               "usermove e2e3\nping 2\nusermove a2a4\nping 3\n");
    // After the features: pong 1, the reply to e2e3, pong 2, a reply or "Illegal move", pong 3.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "pong 1");
    ASSERT_EQ(lines[2].rfind("move ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "pong 2") << "pong comes after the reply to the move before it";
    EXPECT_EQ(lines.back(), "pong 3");
    // The replies are legal moves of Black in the game as played.
    FenPosition game = InitialFenPosition();
    std::vector<std::string> played = {"e2e3", lines[2].substr(5)};
    if (lines.size() == 7 && lines[5].rfind("move ", 0) == 0) {
        played.push_back("a2a4");
        played.push_back(lines[5].substr(5));
    }
    for (const std::string& text : played) {
        const auto move = ParseMove(game.board, game.sideToMove, text);
        ASSERT_TRUE(move) << text << " in " << WriteFen(game);
        ApplyMove(&game.board, *move);
        game.sideToMove = OpponentOf(game.sideToMove);
    }
}

TEST(Xboard, TheEngineWinsByLosingItsKingAndSaysSo) {
    // Black walks its king onto the rook's file; White must take it, and Black has won.
    const auto lines = Session("new\nvariant nullmate-kmd\nsd 3\nforce\n"
                               "setboard 4k3/8/8/8/8/8/8/3R3K b - - 0 1\ngo\nusermove d1d8\n"
                               "usermove h1h2\n");
    ASSERT_EQ(lines.size(), 4u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "setup (PNBRQ..............Kpnbrq..............k) 8x8+0_fairy "
                        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1");
    EXPECT_EQ(lines[1], "move e8d8");
    EXPECT_EQ(lines[2], "0-1 {Black wins}");
    EXPECT_EQ(lines[3], "Illegal move: h1h2") << "no move after the end";
}

TEST(Xboard, IllegalMovesUndoRemoveAndResult) {
    const struct {
        const char* name;
        std::string input;
        std::vector<std::string> output;
    } cases[] = {
        {"an illegal move is named", "new\nforce\nusermove e2e5\n", {"Illegal move: e2e5"}},
        {"a capture is compulsory", "new\nforce\nusermove e2e3\nusermove b7b5\nusermove e3e4\n",
         {"Illegal move: e3e4"}},
        {"undo gives the move back", "new\nforce\nusermove e2e3\nundo\nusermove e7e6\n",
         {"Illegal move: e7e6"}},
        {"remove gives two back",
         "new\nforce\nusermove e2e3\nusermove e7e6\nremove\nusermove e7e6\n",
         {"Illegal move: e7e6"}},
        {"after result the engine waits", "new\nusermove e2e3\nresult 1-0 {White resigns}\nping 7\n",
         {"pong 7"}},
        {"an unknown variant", "new\nvariant chess960\n", {"Error (unknown variant): chess960"}},
        {"an unknown command", "frobnicate\n", {"Error (unknown command): frobnicate"}},
    };
    for (const auto& c : cases) {
        auto got = Session(c.input);
        // "result" may come after the engine's reply began: a reply then stays unprinted.
        if (!got.empty() && got[0].rfind("move ", 0) == 0) got.erase(got.begin());
        EXPECT_EQ(got, c.output) << c.name;
    }
}

TEST(Xboard, ThinkingOutputWhenPosted) {
    const auto lines = Session("new\npost\nsd 2\nusermove e2e3\n");
    ASSERT_GE(lines.size(), 2u);
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        std::istringstream words(lines[k]);
        int ply = 0, score = 0, time = 0;
        long nodes = 0;
        std::string first;
        EXPECT_TRUE(static_cast<bool>(words >> ply >> score >> time >> nodes >> first))
            << lines[k];
        EXPECT_EQ(ply, static_cast<int>(k) + 1) << lines[k];
    }
    EXPECT_EQ(lines.back().rfind("move ", 0), 0u);
    EXPECT_EQ(Session("new\nnopost\nsd 2\nusermove e2e3\n").size(), 1u);
}

// XBoard shows a mate for 100000 + N (a win in N moves) and -100000 - N: Black to move here
// steps its king next to the rook and wins in 1.
TEST(Xboard, ProvenWinIsPostedAsXboardWritesMates) {
    const auto lines = Session("new\npost\nsd 3\nsetboard 4k3/8/8/8/8/8/8/3R3K b - - 0 1\ngo\n");
    ASSERT_GE(lines.size(), 2u);
    std::istringstream words(lines[lines.size() - 2]);
    int ply = 0, score = 0;
    ASSERT_TRUE(static_cast<bool>(words >> ply >> score)) << lines[lines.size() - 2];
    EXPECT_EQ(score, 100001) << lines[lines.size() - 2];
}

} // namespace
