// Positions as FEN: written, read back and refused with a reason.
#include "engine/notation/fen.h"

#include <gtest/gtest.h>

#include "tests/engine/boardpicture.h"

namespace {

// Tests writing positions as FEN, reading them back and refusing malformed text. ReadFen returns a
// variant that holds either a position or the reason for refusal, and the tests check which one it
// is before taking it out. Side 2 is White, in upper case and "w"; side 1 is Black. Rank 0 of a
// board picture is rank 8 in FEN, so both are written from the top down.
constexpr const char* InitialFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1";

TEST(FenTest, TheInitialPositionIsTheStartLayoutWithWhiteToMove) {
    const FenPosition initial = InitialFenPosition();
    EXPECT_TRUE(SameBoard(initial.board, StartBoard()));
    EXPECT_EQ(WriteFen(initial), InitialFen);
}

// A lopsided position, so that a mirrored board or swapped colours would change the text.
TEST(FenTest, PutsUpperCaseOnWhitesSideAtTheBottom) {
    // clang-format off
    FenPosition p;
    // A run of empty squares becomes one digit and an empty rank an 8: "...pP..." is written as
    // 3pP3.
    p.board = BoardFromRanks({
        "r...k...",
        "........",
        "........",
        "...pP...",
        "........",
        "........",
        "......N.",
        "....K..R",
    });
    // clang-format on
    p.sideToMove = Side1;
    // The two counters differ, so writing them in the wrong order would show.
    p.halfMoveClock = 7;
    p.moveNumber = 23;
    EXPECT_EQ(WriteFen(p), "r3k3/8/8/3pP3/8/8/6N1/4K2R b - - 7 23");
}

struct RoundTripCase {
    const char* name;
    const char* fen;
    const char* written; // nullptr: the same text
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class FenRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

// Three steps: read the text, write it in normal form, and read that again. The second reading
// must give the same board, which shows that the written form is itself accepted.
TEST_P(FenRoundTripTest, ReadsAndWritesTheSamePosition) {
    const RoundTripCase& c = GetParam();
    const auto read = ReadFen(c.fen);
    // The reason is fetched only if the assertion fails; on success the variant holds a position,
    // and std::get for the string would throw.
    ASSERT_TRUE(std::holds_alternative<FenPosition>(read)) << std::get<std::string>(read);
    const std::string written = WriteFen(std::get<FenPosition>(read));
    EXPECT_EQ(written, c.written ? c.written : c.fen);
    const auto again = ReadFen(written);
    ASSERT_TRUE(std::holds_alternative<FenPosition>(again));
    EXPECT_TRUE(SameBoard(std::get<FenPosition>(again).board, std::get<FenPosition>(read).board));
}

// Only the board and the side are required. Missing counters become 0 and 1, so
// "4k3/8/8/8/8/8/8/4K3 b - -" is written with "0 1" at the end. Extra blanks, even around the
// whole text, are dropped. Kings are not required, and neither is any piece: an empty board is a
// valid position.
INSTANTIATE_TEST_SUITE_P(
    Cases, FenRoundTripTest,
    ::testing::Values(
        RoundTripCase{"Initial", InitialFen, nullptr},
        RoundTripCase{"Side1ToMove", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1",
                      nullptr},
        RoundTripCase{"Clocks", "r3k3/8/8/3pP3/8/8/6N1/4K2R b - - 7 23", nullptr},
        RoundTripCase{"EmptyBoard", "8/8/8/8/8/8/8/8 w - - 0 1", nullptr},
        RoundTripCase{"NoKings", "8/8/8/3q4/8/8/2P5/8 w - - 12 40", nullptr},
        RoundTripCase{"SixteenASide", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQQBNR w - - 0 1",
                      nullptr},
        // Castling rights and en passant mean nothing here: read, ignored, written as "-".
        RoundTripCase{"CastlingAndEnPassantDropped",
                      "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2",
                      "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w - - 0 2"},
        RoundTripCase{"ShredderCastling", "4k3/8/8/8/8/8/8/R3K2R w HAha - 3 9",
                      "4k3/8/8/8/8/8/8/R3K2R w - - 3 9"},
        RoundTripCase{"NoClocks", "4k3/8/8/8/8/8/8/4K3 b - -", "4k3/8/8/8/8/8/8/4K3 b - - 0 1"},
        RoundTripCase{"BoardAndSideOnly", "4k3/8/8/8/8/8/8/4K3 w", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        RoundTripCase{"ExtraSpaces", "  4k3/8/8/8/8/8/8/4K3   w  -  -  5  6 \n",
                      "4k3/8/8/8/8/8/8/4K3 w - - 5 6"}));

// The reason is the complete message, not a fragment, so any change of wording in the reader has
// to be made here too.
struct RefusalCase {
    const char* name;
    const char* fen;
    const char* reason;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class FenRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

// The type is checked first, so a text that is wrongly accepted fails here instead of throwing in
// std::get.
TEST_P(FenRefusalTest, NamesWhatIsWrong) {
    const RefusalCase& c = GetParam();
    const auto read = ReadFen(c.fen);
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read), c.reason);
}

// Messages number the ranks as FEN does, from 8 for the first down to 1 for the last. A rank's
// width is its letters plus its digits: "4k4" makes 4 + 1 + 4 = 9 squares, too many, and "4K2"
// makes 7, too few. The limit of sixteen pieces holds for each side separately, here 8 + 8 + 1
// pawns against a single king. The side letter is case-sensitive, and the move number starts at 1
// while the half-move clock may be 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FenRefusalTest,
    ::testing::Values(
        RefusalCase{"SeventeenPawns", "pppppppp/pppppppp/p7/8/8/8/8/4K3 w - - 0 1",
                    "FEN: side 1 has 17 pieces, more than 16"},
        RefusalCase{"SeventeenWhite", "4k3/8/8/8/8/7P/PPPPPPPP/RNBQKBNR w - - 0 1",
                    "FEN: side 2 has 17 pieces, more than 16"},
        RefusalCase{"BadPiece", "rnbqkbnr/ppppxppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
                    "FEN: \"x\" is no piece"},
        RefusalCase{"RankTooLong", "rnbqkbnrp/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
                    "FEN: rank 8 has more than 8 squares"},
        RefusalCase{"RankTooLongByDigits", "4k4/8/8/8/8/8/8/4K3 w - - 0 1",
                    "FEN: rank 8 has more than 8 squares"},
        RefusalCase{"RankTooShort", "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1",
                    "FEN: rank 7 has 7 squares instead of 8"},
        RefusalCase{"LastRankTooShort", "4k3/8/8/8/8/8/8/4K2 w - - 0 1",
                    "FEN: rank 1 has 7 squares instead of 8"},
        RefusalCase{"SevenRanks", "4k3/8/8/8/8/8/4K3 w - - 0 1",
                    "FEN: the board has 7 ranks instead of 8"},
        RefusalCase{"NineRanks", "4k3/8/8/8/8/8/8/8/4K3 w - - 0 1",
                    "FEN: the board has more than 8 ranks"},
        RefusalCase{"BadSide", "4k3/8/8/8/8/8/8/4K3 x - - 0 1",
                    "FEN: the side to move is \"x\", neither w nor b"},
        RefusalCase{"UpperCaseSide", "4k3/8/8/8/8/8/8/4K3 W - - 0 1",
                    "FEN: the side to move is \"W\", neither w nor b"},
        RefusalCase{"BadCastling", "4k3/8/8/8/8/8/8/4K3 w KX - 0 1",
                    "FEN: \"KX\" is no castling field"},
        RefusalCase{"BadEnPassant", "4k3/8/8/8/8/8/8/4K3 w - e4 0 1",
                    "FEN: \"e4\" is no en passant square"},
        RefusalCase{"NegativeClock", "4k3/8/8/8/8/8/8/4K3 w - - -1 1",
                    "FEN: the half-move clock \"-1\" is no count"},
        RefusalCase{"MoveNumberZero", "4k3/8/8/8/8/8/8/4K3 w - - 0 0",
                    "FEN: the move number \"0\" is no count from 1"},
        RefusalCase{"MoveNumberNotANumber", "4k3/8/8/8/8/8/8/4K3 w - - 0 1x",
                    "FEN: the move number \"1x\" is no count from 1"},
        RefusalCase{"BoardOnly", "4k3/8/8/8/8/8/8/4K3",
                    "FEN: 1 field instead of 6 (board, side, castling, en passant, clock, move "
                    "number)"},
        RefusalCase{"TooManyFields", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra",
                    "FEN: 7 fields instead of 6 (board, side, castling, en passant, clock, move "
                    "number)"},
        RefusalCase{"Empty", "",
                    "FEN: 0 fields instead of 6 (board, side, castling, en passant, clock, move "
                    "number)"}));

} // namespace
