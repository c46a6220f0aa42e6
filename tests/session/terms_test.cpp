// The game written out from the session: the PGN's tags from the terms the game was played
// under and the tags it came with, and the format Save As picks from the file's name.
#include <variant>

#include "engine/notation/fen.h"
#include "engine/notation/pgn.h"
#include "engine/rules/evaluate.h"
#include "engine/rules/settings.h"
#include "tests/session/sessionfixture.h"

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(SessionTest, PgnNamesTheExpertLevelTheGameWasPlayedAt) {
    session.ChangeLevel(Level::Expert);
    Play("e3");
    computer.Answer("e6");
    EXPECT_TRUE(Contains(session.GamePgn("2024.01.01"), "[Black \"Nullmate Expert\"]"))
        << session.GamePgn("2024.01.01");
    session.ChangeLevel(Level::Hard); // after the moves: the game was still played at Expert
    EXPECT_TRUE(Contains(session.GamePgn("2024.01.01"), "[Black \"Nullmate Expert\"]"));
}

TEST_F(SessionTest, FinishedGameCopiedAfterARulesChangeKeepsItsRulesAndItsEnd) {
    session.Paste("k7/7p/8/8/8/8/8/R6K w - - 0 1");
    Play("Rxa8"); // takes the king: Black has won
    ASSERT_EQ(listener.boxes, std::vector<std::string>{"I won!"});
    session.ChangeRules(AllMustDie);
    const std::string pgn = session.GamePgn("2024.01.01");
    EXPECT_TRUE(Contains(pgn, "[Variant \"Nullmate King must die\"]")) << pgn;
    const auto read = ReadPgn(pgn, AllMustDie);
    ASSERT_TRUE(std::holds_alternative<PgnGame>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<PgnGame>(read).game.Result(), Side1);
}

TEST_F(SessionTest, OpenedGameKeepsItsTagsUntilTheNextGame) {
    const std::string pgn = "[Event \"Club\"]\n[White \"Alice\"]\n[Black \"Bob\"]\n"
                            "[WhiteElo \"1800\"]\n\n1. e3 e6 *\n";
    ASSERT_EQ(session.Open(pgn).kind, SetUpOutcome::SetUp);
    ASSERT_TRUE(session.Record().GivenTags());
    EXPECT_EQ(session.Record().GivenTags()->white, "Alice");
    EXPECT_EQ(session.Record().GivenTags()->black, "Bob");
    Play("d3"); // played on: still the game that came with those tags
    ASSERT_TRUE(session.Record().GivenTags());
    EXPECT_EQ(session.Record().GivenTags()->event, "Club");
    // Written back as they came, ours only where the game had none.
    const std::string written = session.GamePgn("2024.01.01");
    for (const char* tag : {"[Event \"Club\"]", "[White \"Alice\"]", "[Black \"Bob\"]",
                            "[WhiteElo \"1800\"]", "[Date \"2024.01.01\"]"})
        EXPECT_NE(written.find(tag), std::string::npos) << tag << " missing from\n" << written;
    EXPECT_EQ(written.find("Nullmate Easy"), std::string::npos) << written;
    session.New();
    Play("d3");
    EXPECT_FALSE(session.Record().GivenTags());
    // A FEN brings no tags.
    session.Paste("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    EXPECT_FALSE(session.Record().GivenTags());
}

TEST_F(SessionTest, SaveAsPicksTheFormatFromTheNameInAnyCase) {
    Play("e3");
    const std::string fen = session.PositionFen();
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"position.fen", fen + "\n"},
        {"POSITION.FEN", fen + "\n"},
        {"board.Sav", std::string(reinterpret_cast<const char*>(&session.GetBoard()), 64)},
        {"game.pgn", session.GamePgn("2024.01.01")},
        {"game.fen.txt", session.GamePgn("2024.01.01")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(session.SaveAsBytes(c.name, "2024.01.01"), c.expected) << c.name;
    const auto read = ReadFen(fen);
    ASSERT_TRUE(std::holds_alternative<FenPosition>(read));
    EXPECT_EQ(std::get<FenPosition>(read).sideToMove, Side2);
}

} // namespace
