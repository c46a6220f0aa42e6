// FEN of the online games' positions: castling rights and en passant squares written and read
// back, rights without their pieces dropped, bad fields refused; moves in long algebraic.
#include "engine/notation/fen.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/notation/rulesnames.h"
#include "engine/notation/variantmoves.h"

namespace {

// Reads a FEN and writes it again, giving back the reader's message if the text is refused, so one
// string comparison shows either a difference or the reason. The parameterised suites use this for
// texts that must come back unchanged and call the reader directly for those it must refuse. The
// remaining tests cover start positions, castling rights and the classic FEN, then pass positions
// read from FEN to ParseVariantMove, where the rule set decides which moves exist.
std::string RoundTrip(const char* fen) {
    auto read = ReadVariantFen(fen);
    if (auto* error = std::get_if<std::string>(&read)) return *error;
    return WriteVariantFen(std::get<VariantPosition>(read));
}

// The parameter is both input and expected output, so it must already be in the written form:
// rights in the order KQkq and both clocks present.
class VariantFenRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(VariantFenRoundTrip, WritesWhatItRead) { EXPECT_EQ(RoundTrip(GetParam()), GetParam()); }

// En passant is covered for both sides: e3 behind the pawn on e4 with Black to move, b6 behind the
// pawn on b5 with White to move.
INSTANTIATE_TEST_SUITE_P(
    Fens, VariantFenRoundTrip,
    ::testing::Values("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
                      "r3k2r/8/8/8/8/8/8/R3K2R b Kq - 3 20",
                      "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 3",
                      "rnbqkbnr/p2ppppp/8/1pP5/8/7N/PPP1PPPP/RNBQKB1R w KQkq b6 0 4",
                      "4K3/8/8/8/8/8/8/k7 b - - 12 61"));

// The pieces stand alike; the castling setting of the rules decides between "KQkq" and "-".
TEST(VariantFen, TheStartOfEachGame) {
    EXPECT_EQ(WriteVariantFen(VariantStartPosition(GiveawayRules().castling)),
              "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(WriteVariantFen(VariantStartPosition(AntichessRules().castling)),
              "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1");
}

TEST(VariantFen, ReadsRightsInAnyOrderAndDropsThoseWithoutKingOrRook) {
    EXPECT_EQ(RoundTrip("r3k2r/8/8/8/8/8/8/R3K2R w qkQK - 0 1"),
              "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    // White has no rook on a1 and Black none on h8, so Q and k go while K and q stay.
    EXPECT_EQ(RoundTrip("r3k3/8/8/8/8/8/8/4K2R w KQkq - 0 1"), "r3k3/8/8/8/8/8/8/4K2R w Kq - 0 1");
    EXPECT_EQ(RoundTrip("r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1"),
              "r3k2r/8/8/8/8/8/8/R2K3R w kq - 0 1")
        << "a king off e1 has no rights";
    // Without the clocks, as EPD writes it.
    EXPECT_EQ(RoundTrip("r3k2r/8/8/8/8/8/8/R3K2R b Qk -"), "r3k2r/8/8/8/8/8/8/R3K2R b Qk - 0 1");
}

struct BadFenCase {
    // Becomes the end of the test's name, so GoogleTest needs it unique and free of spaces and
    // punctuation.
    const char* name;
    const char* fen;
    // The whole message, compared exactly: rewording it in the reader means changing it here too.
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadFenCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const BadFenCase& c, std::ostream* os) { *os << c.name; }

class VariantFenRefused : public ::testing::TestWithParam<BadFenCase> {};

TEST_P(VariantFenRefused, NamesTheFault) {
    auto read = ReadVariantFen(GetParam().fen);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), GetParam().reason);
}

// A square such as e3 is valid only just after e2e4: Black is to move, a white pawn stands on e4
// and e2 is empty. The three en passant cases break one of these conditions each.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantFenRefused,
    ::testing::Values(BadFenCase{"RightTwice", "r3k2r/8/8/8/8/8/8/R3K2R w KK - 0 1",
                                 "FEN: \"KK\" is no castling field (KQkq or -)"},
                      BadFenCase{"ShredderFiles", "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1",
                                 "FEN: \"HAha\" is no castling field (KQkq or -)"},
                      BadFenCase{"EnPassantOnTheWrongSidesRank", "4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1",
                                 "FEN: \"e3\" is no square a pawn has just passed over"},
                      BadFenCase{"EnPassantWithoutThePawn", "4k3/8/8/8/8/8/8/4K3 b - e3 0 1",
                                 "FEN: \"e3\" is no square a pawn has just passed over"},
                      BadFenCase{"EnPassantWithThePawnsStartTaken",
                                 "4k3/8/8/8/4P3/8/4N3/4K3 b - e3 0 1",
                                 "FEN: \"e3\" is no square a pawn has just passed over"},
                      BadFenCase{"ClassicFaultsToo", "4k3/8/8/8/8/8/8/4K3 x - - 0 1",
                                 "FEN: the side to move is \"x\", neither w nor b"}),
    [](const auto& info) { return std::string(info.param.name); });

// ReadFen accepts both fields, but they don't survive into what WriteFen prints.
TEST(VariantFen, TheClassicFenStillWritesDashesForCastlingAndEnPassant) {
    auto read = ReadFen("r3k2r/8/8/8/4P3/8/8/R3K2R b KQkq e3 0 1");
    ASSERT_TRUE(std::holds_alternative<FenPosition>(read));
    EXPECT_EQ(WriteFen(std::get<FenPosition>(read)), "r3k2r/8/8/8/4P3/8/8/R3K2R b - - 0 1");
}

TEST(VariantMoveNames, PromotionsCastlingAndEnPassantInLongAlgebraic) {
    // std::get throws if the FEN is refused, so a mistyped position fails the test at once.
    auto position = [](const char* fen) { return std::get<VariantPosition>(ReadVariantFen(fen)); };
    const VariantPosition promote = position("8/4P3/8/8/8/8/8/k7 w - - 0 1");
    const auto king = ParseVariantMove(promote, AntichessRules(), "e7e8k");
    ASSERT_TRUE(king.has_value());
    EXPECT_EQ(king->promotion, King);
    // The promotion letter is accepted in upper case as well.
    EXPECT_EQ(ParseVariantMove(promote, AntichessRules(), "e7e8N")->promotion, Knight);
    EXPECT_FALSE(ParseVariantMove(promote, KingMustDieRules(), "e7e8k")) << "queens only";
    EXPECT_FALSE(ParseVariantMove(promote, AntichessRules(), "e7e8")) << "the piece is needed";

    const VariantPosition castle = position("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    // Castling is written as the king's own move, from e1 to c1, and the kind tells it from an
    // ordinary step.
    const auto castling = ParseVariantMove(castle, GiveawayRules(), "e1c1");
    ASSERT_TRUE(castling.has_value());
    EXPECT_EQ(castling->kind, MoveKind::Castling);
    EXPECT_EQ(VariantMoveName(*castling), "e1c1");
    // The FEN still grants the right, but these rules have no castling, so the same text is no
    // move.
    EXPECT_FALSE(ParseVariantMove(castle, AntichessRules(), "e1c1"));

    // Black's pawn has just gone from c7 to c5, so d5c6 captures although c6 itself is empty.
    const VariantPosition passant = position("4k3/8/8/2pP4/8/8/8/4K3 w - c6 0 2");
    const auto capture = ParseVariantMove(passant, SuicideRules(), "d5c6");
    ASSERT_TRUE(capture.has_value());
    EXPECT_EQ(capture->kind, MoveKind::EnPassant);
}

} // namespace
