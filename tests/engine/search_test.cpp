// The computer player: the non-stable sort, and the search's values, cut-offs and choices.
#include "engine/classic/search.h"

#include <gtest/gtest.h>

#include "tests/engine/boardpicture.h"
#include "tools/engine/benchsuite.h"
#include "tools/engine/boardparse.h"

namespace {

struct SortCase {
    const char* name;
    std::vector<int> scores;
    int lo, hi;
    std::vector<int> expectedScores;
    std::string expectedMoves; // move k starts as the letter 'a' + k
};

void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortByScoreTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortByScoreTest, LeavesTiesInExactlyThisOrder) {
    const SortCase& c = GetParam();
    std::vector<int> scores = c.scores;
    std::vector<PackedMove> moves;
    for (std::size_t k = 0; k < scores.size(); ++k)
        moves.push_back('a' + static_cast<int>(k));
    SortByScore(scores.data(), moves.data(), c.lo, c.hi);
    EXPECT_EQ(scores, c.expectedScores);
    EXPECT_EQ(std::string(moves.begin(), moves.end()), c.expectedMoves);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortByScoreTest,
    ::testing::Values(SortCase{"ThreeSevenThree", {3, 7, 3}, 0, 2, {7, 3, 3}, "bca"},
                      SortCase{"FourEqual", {5, 5, 5, 5}, 0, 3, {5, 5, 5, 5}, "cdab"},
                      SortCase{"ThreeTiesAndALow", {5, 5, 1, 5}, 0, 3, {5, 5, 5, 1}, "dbac"},
                      SortCase{"Ascending", {1, 2, 3, 4, 5}, 0, 4, {5, 4, 3, 2, 1}, "edcba"},
                      SortCase{"TwoEqualSwap", {-30, -30}, 0, 1, {-30, -30}, "ba"},
                      SortCase{"GameEndScoresSortLast",
                               {-1000000, 20, 1000000, -5},
                               0,
                               3,
                               {1000000, 20, -5, -1000000},
                               "cbda"},
                      SortCase{"OnlyTheRangeIsTouched", {1, 2, 3, 0}, 1, 2, {1, 3, 2, 0}, "acbd"},
                      SortCase{"EmptyRangeUnchanged", {1, 2}, 0, -1, {1, 2}, "ab"},
                      SortCase{"SingleEntry", {4}, 0, 0, {4}, "a"}),
    [](const auto& info) { return std::string(info.param.name); });

class SearchTest : public EngineTest {
  protected:
    // A root search as every caller makes it, counting its nodes.
    PackedMove Root(Board* b, int side, int depth) {
        ResetSearchNodeCount();
        return SearchMove(b, 1, side, depth, RootBound, 1);
    }
};

// clang-format off
// Side 1's king's only move takes side 2's king, which hands side 2 the game.
constexpr BoardPicture OnlyMoveTakesTheKing = {
    "k.......",
    ".K......",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};
// Neither pawn can move; side 2 has nothing else.
constexpr BoardPicture BlockedPawns = {
    "........",
    "p.......",
    "P.......",
    "........",
    "........",
    "........",
    "........",
    "........",
};
// clang-format on

TEST_F(SearchTest, OnlyMoveIsReturnedWithoutScoringAfterTheReset) {
    Board b = BoardFromRanks(OnlyMoveTakesTheKing);
    SetWinner(2);
    EXPECT_EQ(MoveName(Root(&b, 1, 4)), MoveName(MakeMove(0, 0, 1, 1)));
    EXPECT_EQ(SearchNodeCount(), 1u);
    // Pre-scoring that move would have left winner 2 behind.
    EXPECT_EQ(GetWinner(), 0);
    EXPECT_EQ(PieceValues[Pawn], 10);
    EXPECT_EQ(PieceValues[King], 1000);
}

TEST_F(SearchTest, NoMoveAtTheRootIsMinusOne) {
    Board b = BoardFromRanks(BlockedPawns);
    SetWinner(1);
    EXPECT_EQ(Root(&b, 1, 2), NoMove);
    EXPECT_EQ(GetWinner(), 0);
}

struct NodeCase {
    const char* name;
    BoardPicture ranks;
    int variant;
    int maximising, side, depth, bound;
    int expected;
};

void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.name; }

class SearchNodeValueTest : public EngineTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(SearchNodeValueTest, ReturnsThisValue) {
    const NodeCase& c = GetParam();
    SetRulesVariant(c.variant);
    ResetPieceValues();
    Board b = BoardFromRanks(c.ranks);
    EXPECT_EQ(SearchMove(&b, c.maximising, c.side, c.depth, c.bound, 0), c.expected);
}

// clang-format off
// Side 2 after (3,6)->(3,4): side 1 must take the pawn with the rook, and then side 2's last
// pawn is stuck. Played under AllMustDie, so nothing here ends the game.
constexpr BoardPicture RookTakesAndSide2IsStuck = {
    "...r....",
    "........",
    "........",
    "........",
    "p..P....",
    "P.......",
    "........",
    "........",
};
// clang-format on

// Side 2 has no piece left, so the game is already side 2's, and side 1 has only quiet moves.
// clang-format off
constexpr BoardPicture AlreadyWonBySide2 = {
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
    Cases, SearchNodeValueTest,
    ::testing::Values(
        NodeCase{"MaximisingEveryMoveHandsTheOpponentTheGame", OnlyMoveTakesTheKing, KingMustDie, 1,
                 1, 2, RootBound, -GameEndScore},
        NodeCase{"MinimisingEveryMoveHandsTheRootSideTheGame", OnlyMoveTakesTheKing, KingMustDie, 0,
                 1, 2, -RootBound, GameEndScore},
        NodeCase{"MaximisingWithoutMove", BlockedPawns, KingMustDie, 1, 1, 3, RootBound,
                 NoMoveScore},
        NodeCase{"MinimisingWithoutMove", BlockedPawns, KingMustDie, 0, 1, 3, -RootBound,
                 -NoMoveScore},
        NodeCase{"MaximisingWithoutMoveAtDepth0", BlockedPawns, KingMustDie, 1, 1, 0, RootBound,
                 NoMoveScore},
        // 2000000001 is never below the minimising start, so the final choice's start stays.
        NodeCase{"MinimisingAllRepliesLeaveNoMove", RookTakesAndSide2IsStuck, AllMustDie, 0, 1, 1,
                 -RootBound, ChoiceStart},
        // Every move keeps the game side 2's, so none is searched and no bound plays a part.
        NodeCase{"AlreadyWonEveryQuietMoveIsAGameEnd", AlreadyWonBySide2, KingMustDie, 1, 1, 1,
                 RootBound, -GameEndScore},
        NodeCase{"AlreadyWonMinimisingDeeper", AlreadyWonBySide2, AllMustDie, 0, 1, 3, 0,
                 GameEndScore}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SearchTest, RootStopsAtOnceWhenAMoveReachesTheRootBound) {
    SetRulesVariant(AllMustDie);
    Board b = BoardFromRanks({
        "...r....",
        "........",
        "........",
        "........",
        "p.......",
        "P.......",
        "...P....",
        "........",
    });
    // Both pawn moves lead to 2000000000; the sort puts the double step first, and the root
    // returns it after 3 nodes instead of searching the single step too.
    EXPECT_EQ(MoveName(Root(&b, 2, 2)), MoveName(MakeMove(3, 6, 3, 4)));
    EXPECT_EQ(SearchNodeCount(), 3u);
}

TEST_F(SearchTest, Depth0RootTakesTheFirstOfTheBestAfterTheSort) {
    // The queen's captures score -30 (pawn on (5,5)), -70 (rook), -30 (pawn on (1,1)); the sort
    // puts (1,1) before (5,5), so the generator's first best move is not the one played.
    Board b = BoardFromRanks({
        ".......k",
        ".p...r..",
        "........",
        "...Q....",
        "........",
        ".....p..",
        "........",
        ".......K",
    });
    EXPECT_EQ(MoveName(Root(&b, 2, 0)), MoveName(MakeMove(3, 3, 1, 1)));
    EXPECT_EQ(SearchNodeCount(), 1u);
}

struct GoldenCase {
    int position; // index into the bench suite
    int depth;
    Mv move;
    std::uint64_t nodes;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << "position " << c.position + 1 << " depth " << c.depth;
}

class SearchGoldenTest : public SearchTest, public ::testing::WithParamInterface<GoldenCase> {};

// Recorded from this search after checking it step by step; any faster search must agree.
TEST_P(SearchGoldenTest, BenchPositionChoosesThisMoveWithTheseNodes) {
    const GoldenCase& c = GetParam();
    const BenchPosition& p = BenchSuite[static_cast<std::size_t>(c.position)];
    Board b;
    int variant = 0;
    ASSERT_FALSE(ParseBoardArg(p.board, &b));
    ASSERT_FALSE(ParseVariantArg(p.variant, &variant));
    SetRulesVariant(variant);
    const Board before = b;
    EXPECT_EQ(MoveName(Root(&b, p.side, c.depth)), MoveName(c.move.packed()));
    EXPECT_EQ(SearchNodeCount(), c.nodes);
    EXPECT_TRUE(SameBoard(b, before)) << "the search must restore the board";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchGoldenTest,
    ::testing::Values(GoldenCase{0, 2, {5, 1, 5, 3}, 41}, GoldenCase{1, 2, {7, 6, 7, 2}, 93},
                      GoldenCase{2, 2, {4, 7, 4, 6}, 77}, GoldenCase{3, 2, {3, 7, 7, 3}, 47},
                      GoldenCase{4, 2, {4, 7, 5, 6}, 67}, GoldenCase{5, 2, {2, 5, 2, 4}, 274},
                      GoldenCase{6, 2, {3, 7, 0, 4}, 124}, GoldenCase{7, 2, {1, 4, 1, 3}, 191},
                      GoldenCase{0, 4, {1, 1, 1, 3}, 1284}, GoldenCase{1, 4, {7, 6, 7, 2}, 1661},
                      GoldenCase{2, 4, {3, 7, 7, 3}, 1221}, GoldenCase{3, 4, {6, 7, 7, 5}, 2823},
                      GoldenCase{4, 4, {4, 7, 5, 6}, 1000}, GoldenCase{5, 4, {2, 5, 2, 4}, 16814},
                      GoldenCase{6, 4, {4, 4, 4, 3}, 5869}, GoldenCase{7, 4, {1, 4, 1, 3}, 18099}),
    [](const auto& info) {
        return "Position" + std::to_string(info.param.position + 1) + "Depth" +
               std::to_string(info.param.depth);
    });

TEST_F(SearchTest, PromotionsInsideTheSearchAreUndone) {
    // Both sides have a pawn one step from promotion.
    Board b = BoardFromRanks({
        "........",
        "P......k",
        "........",
        "........",
        "........",
        "........",
        "p......K",
        "........",
    });
    const Board before = b;
    for (int side : {1, 2})
        for (int depth : {0, 1, 2, 3}) {
            Root(&b, side, depth);
            EXPECT_TRUE(SameBoard(b, before)) << "side " << side << " depth " << depth;
        }
}

} // namespace
