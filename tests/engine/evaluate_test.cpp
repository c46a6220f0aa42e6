// Material evaluation and the piece values of the two rules variants.
#include "engine/classic/search.h"
#include "engine/rules/evaluate.h"

#include <gtest/gtest.h>

#include "tests/engine/boardpicture.h"

namespace {

// Tests the material score and the table of piece values behind it. A score is the opponent's
// pieces minus one's own, so losing material raises it. Variant, piece values, winner and search
// depth are process-wide state; the fixture resets them before each test, which leaves the value
// table at zero until a test fills it.
struct EvalCase {
    const char* name;
    BoardPicture ranks;
    int variant;
    int side;
    int expected;
};

void PrintTo(const EvalCase& c, std::ostream* os) { *os << c.name; }

// EngineTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EvaluateTest : public EngineTest, public ::testing::WithParamInterface<EvalCase> {};

TEST_P(EvaluateTest, OpponentsMaterialMinusOwn) {
    const EvalCase& c = GetParam();
    SetRulesVariant(c.variant);
    // After the fixture's reset every piece is worth 0, so without this call the pawns and
    // officers would not count.
    ResetPieceValues();
    const Board b = BoardFromRanks(c.ranks);
    EXPECT_EQ(Evaluate(&b, c.side), c.expected);
}

// clang-format off
constexpr BoardPicture Side1LostPawn = {
    "rnbqkbnr",
    "ppp.pppp",
    "........",
    "........",
    "........",
    "........",
    "PPPPPPPP",
    "RNBQKBNR",
};
// With all to die, side 1 scores 20 + 10 - 20 = 10: the kings cancel and the pawn is left.
constexpr BoardPicture KingAgainstKingAndPawn = {
    "....k...",
    "........",
    "........",
    "........",
    "........",
    "........",
    "P.......",
    "....K...",
};
// Both sides hold the same six kinds, so sides 1 and 2 would cancel to 0. Side 3 owns nothing and
// gets the plain sum: 2 * 1209 = 2418 with the king at 1000, and 2 * 229 = 458 with the king at
// 20.
constexpr BoardPicture OneOfEach = {
    "pnbrqk..",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "PNBRQK..",
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluateTest,
    ::testing::Values(EvalCase{"StartSide1", StartRanks, KingMustDie, 1, 0},
                      EvalCase{"StartSide2", StartRanks, KingMustDie, 2, 0},
                      EvalCase{"LostPawnIsGoodForTheLoser", Side1LostPawn, KingMustDie, 1, 10},
                      EvalCase{"LostPawnIsBadForTheOther", Side1LostPawn, KingMustDie, 2, -10},
                      EvalCase{"EmptyBoard", EmptyRanks, KingMustDie, 1, 0},
                      EvalCase{"KingsOnlyKing", KingsOnlyRanks, KingMustDie, 2, 0},
                      EvalCase{"KingsOnlyAll", KingsOnlyRanks, AllMustDie, 1, 0},
                      EvalCase{"AllKingCounts20", KingAgainstKingAndPawn, AllMustDie, 1, 10},
                      EvalCase{"KnightAndBishopDiffer", OneOfEach, KingMustDie, 1, 0},
                      // A side that matches no piece counts every piece as the opponent's.
                      EvalCase{"Side3CountsTheWholeBoardKing", OneOfEach, KingMustDie, 3,
                               2 * (10 + 29 + 30 + 50 + 90 + 1000)},
                      EvalCase{"Side3CountsTheWholeBoardAll", OneOfEach, AllMustDie, 3,
                               2 * (10 + 29 + 30 + 50 + 90 + 20)}),
    [](const auto& info) { return std::string(info.param.name); });

using PieceValuesTest = EngineTest;

TEST_F(PieceValuesTest, StartAllZeroAndResetFillsTheTableAndClearsTheWinner) {
    for (int v : PieceValues)
        EXPECT_EQ(v, 0);
    EXPECT_EQ(GetRulesVariant(), KingMustDie);
    // A winner is set first so that clearing it can be seen. The table is indexed by kind, from 0
    // for an empty cell to 6 for the king.
    SetWinner(2);
    ResetPieceValues();
    const int expected[7] = {0, 10, 29, 30, 50, 90, 1000};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(PieceValues[k], expected[k]) << "kind " << k;
    EXPECT_EQ(GetWinner(), 0);
}

// Variant and reset work in either order: setting the variant changes the king's entry at once,
// and a later reset refills the table without losing it.
TEST_F(PieceValuesTest, RulesVariantSetsOnlyTheKing) {
    ResetPieceValues();
    SetRulesVariant(AllMustDie);
    EXPECT_EQ(GetRulesVariant(), AllMustDie);
    EXPECT_EQ(PieceValues[King], 20);
    EXPECT_EQ(PieceValues[Queen], 90);
    ResetPieceValues();
    EXPECT_EQ(PieceValues[King], 20) << "the reset keeps the variant's king value";
    SetRulesVariant(7);
    EXPECT_EQ(PieceValues[King], 1000) << "any non-zero variant is KingMustDie";
    EXPECT_EQ(GetRulesVariant(), 7);
}

// Each setting is first moved away from its initial value; otherwise a reset that did nothing
// would pass.
TEST_F(PieceValuesTest, EngineStateResetsToStartOfProgram) {
    SetRulesVariant(AllMustDie);
    ResetPieceValues();
    SetWinner(1);
    SetSearchDepth(6);
    ResetEngineState();
    EXPECT_EQ(GetRulesVariant(), KingMustDie);
    EXPECT_EQ(GetWinner(), 0);
    EXPECT_EQ(GetSearchDepth(), 2);
    for (int v : PieceValues)
        EXPECT_EQ(v, 0);
}

} // namespace
