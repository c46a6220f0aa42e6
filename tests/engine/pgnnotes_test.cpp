// Move notes in PGN: marks as NAGs, comments and better lines as variations, written where PGN
// puts them and read back by our reader, and other programs' evaluation comments read too.
#include <gtest/gtest.h>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/notation/pgn.h"
#include "engine/rules/settings.h"

namespace {

// Checks that WritePgn puts the notes of a game where PGN wants them and that ReadPgn finds the
// same moves again. Lists of SAN moves are parsed one after another on a copy of a position, which
// advances with each move because SAN has a meaning only in the position it is played from. The
// tests then compare the written move text exactly, or write, read and compare move lists. The
// note at index k belongs to the move at index k, and there may be fewer notes than moves.
std::vector<PackedMove> Moves(FenPosition at, const std::vector<const char*>& sans) {
    std::vector<PackedMove> moves;
    for (const char* san : sans) {
        const std::optional<PackedMove> move = ParseMove(at.board, at.sideToMove, san);
        if (!move) {
            ADD_FAILURE() << san << " is not allowed in " << WriteFen(at);
            break;
        }
        moves.push_back(*move);
        at = PositionAfter(at, *move);
    }
    return moves;
}

// The whole list is parsed before the first push, so a refused SAN records a failure and leaves a
// game of the moves before it.
GameRecord Game(const std::vector<const char*>& sans) {
    GameRecord game;
    for (PackedMove move : Moves(game.Current(), sans))
        game.Push(move);
    return game;
}

// The tags end at the first blank line, so the text starts two characters after the newline pair
// is found. The PGN must contain such a pair.
std::string MoveText(const std::string& pgn) { return pgn.substr(pgn.find("\n\n") + 2); }

TEST(PgnNotesTest, NagCommentAndVariationFollowTheirMove) {
    const GameRecord game = Game({"e3", "b5", "Bxb5", "c6"});
    // Three notes for four moves: c6 has none and is written bare.
    std::vector<PgnMoveNote> notes(3);
    notes[0].comment = "[%eval 0.10]";
    // A variation replaces its move, so it is parsed in the position before that move:
    // PositionAt(1) is after 1. e3, where Black played b5, and the line is numbered from 1... e6.
    notes[1] = {4, "[%eval #3]", Moves(game.PositionAt(1), {"e6", "d4", "Bb4"})};
    notes[2].nag = 6; // a NAG alone does not number the next move again
    EXPECT_EQ(MoveText(WritePgn(game, PgnHeader{}, notes)),
              "1. e3 { [%eval 0.10] } 1... b5 $4 { [%eval #3] } (1... e6 2. d4 Bb4) 2. Bxb5 $6\nc6 "
              "*\n");
}

TEST(PgnNotesTest, AVariationAloneNumbersTheNextBlackMove) {
    const GameRecord game = Game({"e3", "b5", "Bxb5"});
    std::vector<PgnMoveNote> notes(1);
    // The alternative to the first move is parsed at the start for the same reason.
    notes[0].variation = Moves(game.Start(), {"d3"});
    EXPECT_EQ(MoveText(WritePgn(game, PgnHeader{}, notes)), "1. e3 (1. d3) 1... b5 2. Bxb5 *\n");
}

TEST(PgnNotesTest, NoNotesWriteAsBefore) {
    const GameRecord game = Game({"e3", "b5", "Bxb5", "c6", "Bxc6"});
    EXPECT_EQ(WritePgn(game, PgnHeader{}, {}), WritePgn(game, PgnHeader{}));
    // Default notes, one for each move, must add nothing either: no empty braces and no repeated
    // move number.
    EXPECT_EQ(WritePgn(game, PgnHeader{}, std::vector<PgnMoveNote>(5)),
              WritePgn(game, PgnHeader{}));
}

TEST(PgnNotesTest, LongNotesBreakLinesAndReadBack) {
    // Every move noted, with lines long enough to fill many lines of text.
    GameRecord game = Game({"e3", "b5", "Bxb5", "c6", "Bxc6", "Nxc6", "Qg4", "d5", "Qxc8"});
    std::vector<PgnMoveNote> notes;
    for (std::size_t ply = 0; ply < game.Moves().size(); ++ply) {
        // Even plies get NAG 6 and odd ones 2; plies 0, 3 and 6 get the mate comment and the
        // others the pawn value.
        notes.push_back({ply % 2 ? 2 : 6, ply % 3 ? "[%eval -1.25]" : "[%eval #-3]",
                         {game.Moves()[ply]}});
        if (ply + 1 < game.Moves().size()) notes.back().variation.push_back(game.Moves()[ply + 1]);
    }
    const std::string pgn = WritePgn(game, PgnHeader{}, notes);
    std::size_t start = 0;
    // The length leaves out the newline itself, so a line may hold 79 characters at most.
    for (std::size_t end; (end = pgn.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LT(end - start, 80u) << pgn;
    const auto read = ReadPgn(pgn, KingMustDie);
    ASSERT_TRUE(std::holds_alternative<PgnGame>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<PgnGame>(read).game.Moves(), game.Moves());
}

// As another program writes its analysis: evaluations, clocks, NAGs, nested variations with
// their own comments, evaluation comments inside them.
constexpr const char* AnalysedElsewhere = R"([Event "Analysis"]
[White "a"]
[Black "b"]
[Result "*"]
[Variant "Antichess"]

1. e3 { [%eval 0.12] [%clk 0:05:00] } 1... b5 $2 { [%eval #-3] [%clk 0:04:58] }
( 1... e6 { [%eval 0.3] } 2. d4 ( 2. Ba6 $1 { [%eval #4] } 2... Nxa6 ) 2... Bb4 $14 )
2. Bxb5 $1 {[%eval #3]} 2... c6?! { Inaccuracy. c6 was best. } (2... Ba6 $4 {[%eval #2]})
3. Bxc6 $18 *
)";

TEST(PgnNotesTest, AnotherProgramsAnalysisReads) {
    const auto read = ReadPgn(AnalysedElsewhere, KingMustDie);
    ASSERT_TRUE(std::holds_alternative<PgnGame>(read)) << std::get<std::string>(read);
    const GameRecord& game = std::get<PgnGame>(read).game;
    EXPECT_EQ(game.Moves(), Game({"e3", "b5", "Bxb5", "c6", "Bxc6"}).Moves());
    // The Variant tag outranks the rules passed to ReadPgn: the call says KingMustDie, the tag
    // Antichess gives AllMustDie.
    EXPECT_EQ(std::get<PgnGame>(read).header.variant, AllMustDie);
}

} // namespace
