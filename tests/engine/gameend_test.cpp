// The end of the game under both rules variants.
#include "engine/rules/gameend.h"

#include <gtest/gtest.h>

#include "tests/engine/boardpicture.h"

namespace {

// Checks who has won on a given board: under KingMustDie a side wins by losing its king, under
// AllMustDie by losing its last piece. Each case pairs a board and a variant with the expected
// verdict, 0 while the game goes on and otherwise 1 or 2. The cases feed two tests, one for
// DetectGameEnd, which leaves its verdict in the winner that SetWinner and GetWinner share, and
// one for WinnerOf, which returns it. That winner outlives a single call, so both tests set it
// before they run the code.
struct EndCase {
    const char* name;
    BoardPicture ranks;
    int variant;
    int winner;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class DetectGameEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(DetectGameEndTest, LeavesTheWinnerOfTheBoardAlone) {
    const EndCase& c = GetParam();
    const Board b = BoardFromRanks(c.ranks);
    // A verdict left from an earlier call must be overwritten, also by 0: with StartRanks and a
    // stored winner of 2, GetWinner has to answer 0 afterwards.
    for (int before : {0, 1, 2}) {
        SetWinner(before);
        DetectGameEnd(&b, c.variant);
        EXPECT_EQ(GetWinner(), c.winner) << "winner before: " << before;
    }
}

TEST_P(DetectGameEndTest, WinnerOfGivesTheSameVerdictAndStoresNothing) {
    const EndCase& c = GetParam();
    // The stored winner starts at 0 so that the last check would show a write: Side2LostKing gives
    // the verdict 2 while the store still reads 0.
    SetWinner(0);
    EXPECT_EQ(WinnerOf(BoardFromRanks(c.ranks), c.variant), c.winner);
    EXPECT_EQ(GetWinner(), 0);
}

// clang-format off
constexpr BoardPicture Side1LostKing = {
    "rnbq.bnr",
    "pppppppp",
    "........",
    "........",
    "........",
    "........",
    "PPPPPPPP",
    "RNBQKBNR",
};
constexpr BoardPicture Side2LostKing = {
    "rnbqkbnr",
    "pppppppp",
    "........",
    "........",
    "........",
    "........",
    "PPPPPPPP",
    "RNBQ.BNR",
};
// Both sides meet the winning condition here, and the expected 1 settles the tie in favour of side
// 1.
constexpr BoardPicture NoKings = {
    "rnbq.bnr",
    "pppppppp",
    "........",
    "........",
    "........",
    "........",
    "PPPPPPPP",
    "RNBQ.BNR",
};
constexpr BoardPicture Side1Only = {
    "....k...",
    "p.......",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};
constexpr BoardPicture Side2Only = {
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "P.......",
    "....K...",
};
// Side 2 has neither a king nor any other piece, so both variants answer 2.
constexpr BoardPicture KingOfSide1Only = {
    "....k...",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Cases, DetectGameEndTest,
    ::testing::Values(EndCase{"StartKing", StartRanks, KingMustDie, 0},
                      EndCase{"StartAll", StartRanks, AllMustDie, 0},
                      EndCase{"KingSide1WithoutKingWinsWithAllItsPieces", Side1LostKing,
                              KingMustDie, 1},
                      EndCase{"KingSide2WithoutKing", Side2LostKing, KingMustDie, 2},
                      EndCase{"KingNeitherKingSide1First", NoKings, KingMustDie, 1},
                      EndCase{"KingsOnlyKing", KingsOnlyRanks, KingMustDie, 0},
                      EndCase{"KingsOnlyAll", KingsOnlyRanks, AllMustDie, 0},
                      EndCase{"KingOfSide1OnlyKing", KingOfSide1Only, KingMustDie, 2},
                      EndCase{"KingOfSide1OnlyAll", KingOfSide1Only, AllMustDie, 2},
                      EndCase{"AllLostKingPlaysOn", Side1LostKing, AllMustDie, 0},
                      EndCase{"AllSide1HasNoPiece", Side2Only, AllMustDie, 1},
                      EndCase{"AllSide2HasNoPiece", Side1Only, AllMustDie, 2},
                      EndCase{"AllEmptyBoardSide1First", EmptyRanks, AllMustDie, 1},
                      EndCase{"KingEmptyBoardSide1First", EmptyRanks, KingMustDie, 1},
                      EndCase{"Variant5CountsAsKing", Side2LostKing, 5, 2},
                      EndCase{"Variant5KingsOnly", KingsOnlyRanks, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
