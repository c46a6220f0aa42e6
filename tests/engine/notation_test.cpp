// Square names, SAN and coordinate moves: written and read back under compulsory capture.
#include "engine/notation/notation.h"

#include <random>

#include <gtest/gtest.h>

#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "tests/engine/boardpicture.h"

namespace {

// "e2e4" spelt out by hand, so that the expectations do not lean on the parser under test.
PackedMove Squares(std::string_view text) {
    // Ranks are counted from the top, so the digit is subtracted from '8': "e2e4" becomes (4,6) to
    // (4,4). The text needs at least four characters, all of them on the board, because nothing is
    // checked here.
    return MakeMove(text[0] - 'a', '8' - text[1], text[2] - 'a', '8' - text[3]);
}

// The rank index runs against the printed digit: index 0 is rank 8 on Black's side and index 7 is
// rank 1 on White's.
TEST(SquareNameTest, NamesTheCornersAndTheKingsSquares) {
    EXPECT_EQ(SquareName(0, 0), "a8");
    EXPECT_EQ(SquareName(7, 0), "h8");
    EXPECT_EQ(SquareName(0, 7), "a1");
    EXPECT_EQ(SquareName(7, 7), "h1");
    EXPECT_EQ(SquareName(4, 7), "e1"); // White's king in the initial layout
    EXPECT_EQ(SquareName(4, 6), "e2");
}

TEST(SquareNameTest, ParsesEverySquareBackAndNothingElse) {
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(ParseSquare(SquareName(f, r)), MakeSquare(f, r));
    // One text for each way to go wrong: too short, too long, off the board, upper case, swapped,
    // or with a space in front. ParseSquare does not trim, whereas ParseMove below accepts " e4 ".
    for (std::string_view bad : {"", "e", "i1", "a9", "a0", "E2", "e22", "2e", " e2"})
        EXPECT_EQ(ParseSquare(bad), std::nullopt) << bad;
}

TEST(CoordinateMoveTest, WritesBothSquaresAndAQueenForAPromotion) {
    const Board start = StartBoard();
    EXPECT_EQ(CoordinateMove(start, Squares("e2e4")), "e2e4");
    EXPECT_EQ(CoordinateMove(start, Squares("g8f6")), "g8f6");
    // clang-format off
    const Board promoting = BoardFromRanks({
        "........",
        "....P...",
        "........",
        "k.......",
        "....K...",
        "........",
        ".p......",
        "........",
    });
    // clang-format on
    EXPECT_EQ(CoordinateMove(promoting, Squares("e7e8")), "e7e8q");
    // Side 1 promotes at the other end, on index 7. CoordinateMove gets no side, so the board
    // alone has to tell it that a pawn is reaching its last rank.
    EXPECT_EQ(CoordinateMove(promoting, Squares("b2b1")), "b2b1q");
    // The king's step on the same board shows that the letter q belongs to the promoting move and
    // not to the position.
    EXPECT_EQ(CoordinateMove(promoting, Squares("e4e3")), "e4e3");
}

// Move and san describe the same move in two notations. The coordinates carry no promotion letter,
// so "e7e8" stands beside "e8=Q" and must be understood without one.
struct SanCase {
    const char* name;
    BoardPicture ranks;
    int side;
    const char* move; // coordinates
    const char* san;
};

void PrintTo(const SanCase& c, std::ostream* os) { *os << c.name; }

class SanTest : public ::testing::TestWithParam<SanCase> {};

// Writing and reading are checked against fixed texts as well as against each other; a round trip
// alone would also pass if both directions shared the same mistake.
TEST_P(SanTest, WritesTheMoveAndReadsItBack) {
    const SanCase& c = GetParam();
    const Board b = BoardFromRanks(c.ranks);
    const PackedMove move = Squares(c.move);
    EXPECT_EQ(SanMove(b, c.side, move), c.san);
    EXPECT_EQ(ParseMove(b, c.side, c.san), move);
    EXPECT_EQ(ParseMove(b, c.side, c.move), move);
}

// clang-format off
constexpr BoardPicture KnightsOnB1AndF1 = {
    "....k...",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    ".N...N.K",
};
// Both knights stand on file b, so the file letter cannot tell them apart and the rank digit takes
// its place: N1d2 and N3d2.
constexpr BoardPicture KnightsOnB1AndB3 = {
    "....k...",
    "........",
    "........",
    "........",
    "........",
    ".N......",
    "........",
    ".N.....K",
};
// Each of the three queens reaches b2; a1 shares its file with a3 and its rank with c1.
constexpr BoardPicture ThreeQueens = {
    "....k...",
    "........",
    "........",
    "........",
    "........",
    "Q.......",
    "........",
    "Q.Q....K",
};
// Both rooks reach e1 along the bottom rank, which calls for Rae1. On a5 the rook from h1 is no
// rival, so plain Ra5 is enough.
constexpr BoardPicture RooksOnA1AndH1 = {
    "....k...",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "R......R",
};
// Both knights can take the pawn on d2, so the file letter stands before the x: Nbxd2.
constexpr BoardPicture KnightsTakeOnD2 = {
    "....k...",
    "........",
    "........",
    "........",
    "........",
    "........",
    "...p....",
    ".N...N.K",
};
constexpr BoardPicture PawnTakesD5 = {
    "....k...",
    "........",
    "........",
    "...p....",
    "....P...",
    "........",
    "........",
    "....K...",
};
constexpr BoardPicture PawnOnE7 = {
    "k.......",
    "....P...",
    "........",
    "........",
    "........",
    "........",
    "........",
    "....K...",
};
// The capture on d8 rules out the quiet step to e8, so the promotion has to come with a capture.
// The pawn's file is written first: exd8=Q.
constexpr BoardPicture PawnOnE7RookOnD8 = {
    "k..r....",
    "....P...",
    "........",
    "........",
    "........",
    "........",
    "........",
    "....K...",
};
constexpr BoardPicture BlackPawnTakesA3 = {
    "....k...",
    "........",
    "........",
    "........",
    ".p......",
    "P.......",
    "........",
    "....K...",
};
// The step to c1 is free but quiet, and the rook on b1 can be taken, so c2b1 is the legal move
// here, a capture and a promotion in one.
constexpr BoardPicture BlackPawnPromotesOnC1 = {
    "....k...",
    "........",
    "........",
    "........",
    "........",
    "........",
    "..p.....",
    ".R..K...",
};
constexpr BoardPicture KingTakes = {
    "....k...",
    "........",
    "........",
    "........",
    "........",
    "........",
    "....q...",
    "....K...",
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Cases, SanTest,
    ::testing::Values(SanCase{"PawnStep", StartRanks, 2, "e2e3", "e3"},
                      SanCase{"PawnDoubleStep", StartRanks, 2, "d2d4", "d4"},
                      SanCase{"KnightFromTheStart", StartRanks, 2, "g1f3", "Nf3"},
                      SanCase{"Side1Knight", StartRanks, 1, "b8c6", "Nc6"},
                      SanCase{"Side1Pawn", StartRanks, 1, "g7g6", "g6"},
                      SanCase{"ByFile", KnightsOnB1AndF1, 2, "b1d2", "Nbd2"},
                      SanCase{"ByFileTheOther", KnightsOnB1AndF1, 2, "f1d2", "Nfd2"},
                      SanCase{"NoRivalNoLetter", KnightsOnB1AndF1, 2, "f1g3", "Ng3"},
                      SanCase{"ByRank", KnightsOnB1AndB3, 2, "b1d2", "N1d2"},
                      SanCase{"ByRankTheOther", KnightsOnB1AndB3, 2, "b3d2", "N3d2"},
                      SanCase{"ByBoth", ThreeQueens, 2, "a1b2", "Qa1b2"},
                      SanCase{"ByRankBesideTheThird", ThreeQueens, 2, "a3b2", "Q3b2"},
                      SanCase{"ByFileBesideTheThird", ThreeQueens, 2, "c1b2", "Qcb2"},
                      SanCase{"RookByFile", RooksOnA1AndH1, 2, "a1e1", "Rae1"},
                      SanCase{"RookAlone", RooksOnA1AndH1, 2, "a1a5", "Ra5"},
                      SanCase{"KnightCaptureByFile", KnightsTakeOnD2, 2, "b1d2", "Nbxd2"},
                      SanCase{"PawnCapture", PawnTakesD5, 2, "e4d5", "exd5"},
                      SanCase{"Promotion", PawnOnE7, 2, "e7e8", "e8=Q"},
                      SanCase{"PromotionByCapture", PawnOnE7RookOnD8, 2, "e7d8", "exd8=Q"},
                      SanCase{"Side1PawnCapture", BlackPawnTakesA3, 1, "b4a3", "bxa3"},
                      SanCase{"Side1PromotionByCapture", BlackPawnPromotesOnC1, 1, "c2b1",
                              "cxb1=Q"},
                      SanCase{"KingCapture", KingTakes, 2, "e1e2", "Kxe2"}));

// The text is read for the given side on the given board. A null move means that ParseMove must
// return nullopt.
struct ParseCase {
    const char* name;
    BoardPicture ranks;
    int side;
    const char* text;
    const char* move; // coordinates, or nullptr for a refusal
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseMoveTest : public ::testing::TestWithParam<ParseCase> {};

// Spelling is treated loosely, the rules strictly. Check signs, glyphs, hyphens, a missing x and a
// missing promotion letter are accepted, but an x on a quiet move, a promotion to anything but a
// queen and a text that fits two knights are refused. In CaptureCompulsory the pawns on d4 and e5
// attack each other, so "dxe5" is read while "Nf3" and Black's "Nf6" are not.
TEST_P(ParseMoveTest, ReadsTheMoveOrRefusesIt) {
    const ParseCase& c = GetParam();
    const std::optional<PackedMove> move = ParseMove(BoardFromRanks(c.ranks), c.side, c.text);
    // A wrongly accepted text fails in the second branch, which prints the move that came back;
    // value_or keeps the message valid when there is none.
    if (c.move)
        EXPECT_EQ(move, Squares(c.move));
    else
        EXPECT_EQ(move, std::nullopt) << MoveName(move.value_or(NoMove));
}

// clang-format off
constexpr BoardPicture CaptureCompulsory = {
    "rnbqkbnr",
    "pppp.ppp",
    "........",
    "....p...",
    "...P....",
    "........",
    "PPP.PPPP",
    "RNBQKBNR",
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseMoveTest,
    ::testing::Values(ParseCase{"CheckSign", StartRanks, 2, "Nf3+", "g1f3"},
                      ParseCase{"MateSign", StartRanks, 2, "Nf3#", "g1f3"},
                      ParseCase{"Glyphs", StartRanks, 2, "e4!?", "e2e4"},
                      ParseCase{"SpacesAround", StartRanks, 2, " e4 ", "e2e4"},
                      ParseCase{"FromSquareGiven", StartRanks, 2, "Ng1f3", "g1f3"},
                      ParseCase{"LongAlgebraic", StartRanks, 2, "e2-e4", "e2e4"},
                      ParseCase{"PawnLetter", StartRanks, 2, "Pe4", "e2e4"},
                      ParseCase{"CaptureWithoutX", PawnTakesD5, 2, "ed5", "e4d5"},
                      ParseCase{"PromotionWithoutSign", PawnOnE7, 2, "e8Q", "e7e8"},
                      ParseCase{"PromotionLowerCase", PawnOnE7, 2, "e8=q", "e7e8"},
                      ParseCase{"PromotionLeftOut", PawnOnE7, 2, "e8", "e7e8"},
                      ParseCase{"CoordinatePromotion", PawnOnE7, 2, "e7e8q", "e7e8"},
                      ParseCase{"CoordinatePromotionLeftOut", PawnOnE7, 2, "e7e8", "e7e8"},
                      ParseCase{"CoordinatesOfAPiece", KnightsOnB1AndF1, 2, "b1d2", "b1d2"},
                      ParseCase{"CaptureWhenCompulsory", CaptureCompulsory, 2, "dxe5", "d4e5"},
                      // Refusals.
                      ParseCase{"QuietMoveWhenACaptureIsCompulsory", CaptureCompulsory, 2, "Nf3",
                                nullptr},
                      ParseCase{"QuietCoordinatesWhenACaptureIsCompulsory", CaptureCompulsory, 2,
                                "e2e4", nullptr},
                      ParseCase{"Side1MustCaptureToo", CaptureCompulsory, 1, "Nf6", nullptr},
                      ParseCase{"AmbiguousKnights", KnightsOnB1AndF1, 2, "Nd2", nullptr},
                      ParseCase{"WrongDisambiguation", KnightsOnB1AndF1, 2, "Ncd2", nullptr},
                      ParseCase{"UnderPromotion", PawnOnE7, 2, "e8=N", nullptr},
                      ParseCase{"CoordinateUnderPromotion", PawnOnE7, 2, "e7e8n", nullptr},
                      ParseCase{"CoordinateBishopPromotion", PawnOnE7, 2, "e7e8b", nullptr},
                      ParseCase{"PromotionSignOnAnOrdinaryMove", StartRanks, 2, "e4=Q", nullptr},
                      ParseCase{"CaptureSignOnAQuietMove", StartRanks, 2, "Nxf3", nullptr},
                      ParseCase{"CastlingWithZeros", RooksOnA1AndH1, 2, "0-0", nullptr},
                      ParseCase{"CastlingWithLetters", RooksOnA1AndH1, 2, "O-O", nullptr},
                      ParseCase{"OtherSidesMove", StartRanks, 2, "e5", nullptr},
                      ParseCase{"NoSuchPiece", StartRanks, 2, "Bb5", nullptr},
                      ParseCase{"PawnNeedsNoLetterButNotAnother", StartRanks, 2, "Ne4", nullptr},
                      ParseCase{"LowerCasePieceLetter", StartRanks, 2, "nf3", nullptr},
                      ParseCase{"OffTheBoardFile", StartRanks, 2, "i3", nullptr},
                      ParseCase{"OffTheBoardRank", StartRanks, 2, "e9", nullptr},
                      ParseCase{"RankZero", StartRanks, 2, "e2e0", nullptr},
                      ParseCase{"Nonsense", StartRanks, 2, "hello", nullptr},
                      ParseCase{"Empty", StartRanks, 2, "", nullptr},
                      ParseCase{"NullMove", StartRanks, 2, "--", nullptr},
                      ParseCase{"NoSide", StartRanks, 0, "e4", nullptr}));

// Every move of random games, both variants: its SAN and its coordinates name it and no other.
TEST(NotationRoundTripTest, EveryMoveOfRandomGamesReadsBackFromSanAndCoordinates) {
    // The fixed seed makes a failing game repeat on the next run with the same standard library.
    std::mt19937 random(20261218);
    for (int variant : {KingMustDie, AllMustDie})
        for (int game = 0; game < 40; ++game) {
            Board b = StartBoard();
            // Even games begin with side 2 and odd ones with side 1, so both colours also write
            // moves from the start position.
            int side = game % 2 == 0 ? Side2 : Side1;
            // The limit of 300 plies ends games that would otherwise go on without a winner. The
            // variant decides when a game stops and plays no part in generating the moves.
            for (int ply = 0; ply < 300 && WinnerOf(b, variant) == NoSide; ++ply) {
                MoveList list;
                const int last = GenerateMoves(&b, list, side);
                // A side can be blocked while nobody has won. Leaving here also keeps the draw
                // below valid, since a distribution from 0 to -1 is not allowed.
                if (last < 0) break;
                for (int k = 0; k <= last; ++k) {
                    const std::string san = SanMove(b, side, list[k]);
                    // If two moves shared one text, at least one of them would be refused or read
                    // back as the other, so the loop over the whole list also proves that the
                    // names are distinct.
                    ASSERT_EQ(ParseMove(b, side, san), list[k]) << san;
                    ASSERT_EQ(ParseMove(b, side, CoordinateMove(b, list[k])), list[k]) << san;
                }
                // The move is played after the whole list has been checked, because the list and
                // its SAN texts belong to the position before it. Both ends of the distribution
                // are included, which matches last being an index.
                ApplyMove(&b, list[std::uniform_int_distribution<int>(0, last)(random)]);
                side = OpponentOf(side);
            }
        }
}

} // namespace
