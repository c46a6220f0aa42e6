// Encodings, the starting position and the making of a move.
#include "engine/rules/board.h"

#include <gtest/gtest.h>

#include "tests/engine/boardpicture.h"

namespace {

// Each coordinate takes one byte, in the order from file, from rank, to file, to rank, so 6, 1, 6,
// 2 reads directly in the hex value.
TEST(Encoding, MovePacksMostSignificantByteFirstAndSplitsBack) {
    const PackedMove m = MakeMove(6, 1, 6, 2);
    EXPECT_EQ(m, 0x06010602);
    EXPECT_EQ(MoveFromFile(m), 6);
    EXPECT_EQ(MoveFromRank(m), 1);
    EXPECT_EQ(MoveToFile(m), 6);
    EXPECT_EQ(MoveToRank(m), 2);
    // The smallest move there is: only the lowest byte is set, giving 1. Coordinates stop at 7, so
    // the top byte never reaches the sign bit either.
    EXPECT_GT(MakeMove(0, 0, 0, 1), 0) << "every real move is positive";
}

// Three of the four parts look like a real square's coordinates; only the to-rank is off the
// board. Code that split NoMove without testing it would go on to index cell[0][-1].
TEST(Encoding, NoMoveSplitsToRankMinusOne) {
    // Why callers test move <= 0 before splitting a search result.
    EXPECT_EQ(MoveFromFile(NoMove), 0);
    EXPECT_EQ(MoveFromRank(NoMove), 0);
    EXPECT_EQ(MoveToFile(NoMove), 0);
    EXPECT_EQ(MoveToRank(NoMove), -1);
}

TEST(Encoding, SquareRefAndPieceCodes) {
    // A square is file * 100 + rank, so file 4 and rank 7 give 407 and both parts can be read off
    // in decimal.
    EXPECT_EQ(MakeSquare(4, 7), 407);
    EXPECT_EQ(MakeSquare(0, 0), 0) << "(0,0) is a real square; only -1 is none";
    EXPECT_EQ(SquareFile(407), 4);
    EXPECT_EQ(SquareRank(407), 7);
    // A piece code is side * 10 + kind, with 0 for an empty square: 25 is side 2 and kind 5, a
    // queen, and 12 is side 1 and kind 2, a knight.
    EXPECT_EQ(SideOf(0), 0);
    EXPECT_EQ(SideOf(16), 1);
    EXPECT_EQ(SideOf(21), 2);
    EXPECT_EQ(KindOf(25), Queen);
    EXPECT_EQ(KindOf(12), Knight);
    EXPECT_EQ(OpponentOf(1), 2);
    EXPECT_EQ(OpponentOf(2), 1);
}

TEST(StartPosition, MatchesThePictureAndClearsEverythingElse) {
    // The board is filled with 99, which is no piece code, so a square that SetStartPosition left
    // alone would show up in the comparison, even one that should be empty.
    Board b;
    for (auto& file : b.cell)
        for (auto& c : file)
            c = 99;
    SetStartPosition(&b);
    EXPECT_TRUE(SameBoard(b, BoardFromRanks(StartRanks)));
    // Spot checks with literal codes, independent of the picture helper: were BoardFromRanks and
    // SetStartPosition wrong in the same way, the comparison above would still pass.
    EXPECT_EQ(b.cell[3][0], 15);
    EXPECT_EQ(b.cell[4][0], 16);
    EXPECT_EQ(b.cell[3][7], 25);
    EXPECT_EQ(b.cell[4][7], 26);
    // Storage order is file * 8 + rank: the bytes of file 0 come first.
    const auto* bytes = reinterpret_cast<const signed char*>(&b);
    // Byte 1 tells the two layouts apart: file first, it is cell[0][1], a pawn (11); rank first,
    // it would be the knight (12) of file 1, which is found at byte 8 instead.
    EXPECT_EQ(bytes[0], 14);
    EXPECT_EQ(bytes[1], 11);
    EXPECT_EQ(bytes[7], 24);
    EXPECT_EQ(bytes[8], 12);
}

// One move on one board. The first string of the picture is rank 0 and a string's columns are the
// files; small letters are side 1 and capitals side 2.
struct ApplyCase {
    const char* name;
    BoardPicture before;
    Mv move;
    // The full code, side included, so a promotion to the wrong side's queen fails too: 15 for
    // side 1, 25 for side 2.
    int expectedCode; // at the to-square afterwards
};

// GoogleTest finds this by overload and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ApplyMoveTest : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyMoveTest, MovesThePieceAndPromotesOnlyOnTheFarRank) {
    const ApplyCase& c = GetParam();
    Board b = BoardFromRanks(c.before);
    // ApplyMove changes the board in place, so a copy is kept to compare the other squares with.
    const Board before = b;
    ApplyMove(&b, c.move.packed());
    // The from-square must be empty after every move, captures and promotions included.
    EXPECT_EQ(b.cell[c.move.ff][c.move.fr], 0);
    EXPECT_EQ(b.cell[c.move.tf][c.move.tr], c.expectedCode);
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            // The two squares of the move are checked above; the other 62 must be as they were, so
            // a stray write anywhere fails with its file and rank.
            if ((f == c.move.ff && r == c.move.fr) || (f == c.move.tf && r == c.move.tr)) continue;
            EXPECT_EQ(b.cell[f][r], before.cell[f][r]) << f << "," << r;
        }
}

// The far rank is 7 for side 1 and 0 for side 2, and the pawns reach it by a step or a capture.
// The last three cases guard the opposite: a rook on rank 0 stays 24, and a pawn on its own side's
// edge rank stays 21 or 11. Those two pawn moves go backwards, which no game allows; ApplyMove is
// expected to carry them out without judging them. The case names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ApplyMoveTest,
                         ::testing::Values(ApplyCase{"StartPawnStep", StartRanks, {6, 1, 6, 2}, 11},
                                           ApplyCase{"Side2PawnCapturesOntoRank0BecomesQueen",
                                                     {
                                                         "..n.....",
                                                         "...P....",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                     },
                                                     {3, 1, 2, 0},
                                                     25},
                                           ApplyCase{"Side1PawnStepsOntoRank7BecomesQueen",
                                                     {
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         ".....p..",
                                                         "........",
                                                     },
                                                     {5, 6, 5, 7},
                                                     15},
                                           ApplyCase{"Side1PawnCapturesOntoRank7BecomesQueen",
                                                     {
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         ".....p..",
                                                         "......N.",
                                                     },
                                                     {5, 6, 6, 7},
                                                     15},
                                           ApplyCase{"RookOntoRank0StaysRook",
                                                     {
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "R.......",
                                                         "........",
                                                         "........",
                                                         "........",
                                                     },
                                                     {0, 4, 0, 0},
                                                     24},
                                           ApplyCase{"Side2PawnOnRank7StaysPawn",
                                                     {
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "...P....",
                                                         "........",
                                                     },
                                                     {3, 6, 3, 7},
                                                     21},
                                           ApplyCase{"Side1PawnOnRank0StaysPawn",
                                                     {
                                                         "........",
                                                         "...p....",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                         "........",
                                                     },
                                                     {3, 1, 3, 0},
                                                     11}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
