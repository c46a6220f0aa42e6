// The fast engine against the plain one on positions from random play: every list, winner,
// score, chosen move and node count must be the same.
#include <gtest/gtest.h>

#include <cstring>

#include "compare.h"
#include "engine/reference/search.h"
#include "engine/classic/search.h"
#include "randompositions.h"
#include "tests/engine/boardpicture.h"

namespace {

constexpr int Shards = 20;
constexpr int PositionsPerShard = 100;

void ExpectSameMoves(const Board& board, int side) {
    MoveList fast, plain;
    const int last = GenerateMoves(&board, fast, side);
    ASSERT_EQ(last, reference::GenerateMoves(&board, plain, side)) << "side " << side;
    for (int k = 0; k <= last; ++k)
        EXPECT_EQ(fast[k], plain[k]) << "side " << side << " entry " << k;
}

void ExpectSamePieceTargets(const Board& board) {
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            if (board.cell[f][r] == 0) continue;
            MoveList fast, plain;
            int fastCount = -1, plainCount = -2;
            ListPieceTargets(&board, f, r, fast, &fastCount);
            reference::ListPieceTargets(&board, f, r, plain, &plainCount);
            ASSERT_EQ(fastCount, plainCount) << "piece on (" << f << "," << r << ")";
            for (int k = 0; k < fastCount; ++k)
                EXPECT_EQ(fast[k], plain[k]);
        }
}

class ShallowDifferential : public testing::TestWithParam<int> {};

TEST_P(ShallowDifferential, ListsWinnersScoresAndChoicesAgreeAtDepthsZeroToFour) {
    for (const PlayedPosition& p : RandomPositions(1000 + GetParam() * 1000, PositionsPerShard)) {
        SCOPED_TRACE(p.name);
        UseVariant(p.variant);
        ExpectSameMoves(p.board, Side1);
        ExpectSameMoves(p.board, Side2);
        ExpectSamePieceTargets(p.board);
        for (int side : {Side1, Side2}) {
            for (int depth = 0; depth <= 4; ++depth) {
                const SearchOutcome fast = FastSearch(p.board, side, depth);
                const SearchOutcome plain = ReferenceSearch(p.board, side, depth);
                EXPECT_TRUE(fast.boardUnchanged);
                EXPECT_EQ(fast.move, plain.move) << "side " << side << " depth " << depth;
                EXPECT_EQ(fast.nodes, plain.nodes) << "side " << side << " depth " << depth;
            }
        }
    }
}

// Inner nodes called directly: a score instead of a move, from either kind of node, with a
// bound that cuts and one that does not.
TEST_P(ShallowDifferential, InnerNodesReturnTheSameScores) {
    for (const PlayedPosition& p : RandomPositions(1000 + GetParam() * 1000, PositionsPerShard)) {
        SCOPED_TRACE(p.name);
        UseVariant(p.variant);
        for (int side : {Side1, Side2})
            for (int maximising : {0, 1})
                for (int bound : {-RootBound, 0, RootBound})
                    for (int depth = 0; depth <= 2; ++depth) {
                        Board fastBoard = p.board, plainBoard = p.board;
                        EXPECT_EQ(
                            SearchMove(&fastBoard, maximising, side, depth, bound, 0),
                            reference::SearchMove(&plainBoard, maximising, side, depth, bound, 0))
                            << "side " << side << " maximising " << maximising << " bound " << bound
                            << " depth " << depth;
                    }
    }
}

INSTANTIATE_TEST_SUITE_P(RandomPlay, ShallowDifferential, testing::Range(0, Shards));

// Every call the search can be given on the board under the variant in force: at the root and
// below it, from either kind of node, with bounds that cut at once, never, or at a score of 0
// or of a game end.
void ExpectSameCalls(const Board& board, int minDepth, int maxDepth) {
    for (int side : {Side1, Side2})
        for (int root : {0, 1})
            for (int maximising : {0, 1})
                for (int bound : {-RootBound, -GameEndScore, 0, GameEndScore, RootBound})
                    for (int depth = minDepth; depth <= maxDepth; ++depth) {
                        const SearchCall call{maximising, side, depth, bound, root};
                        EXPECT_EQ(FastCall(board, call), ReferenceCall(board, call))
                            << "side " << side << " root " << root << " maximising " << maximising
                            << " bound " << bound << " depth " << depth;
                    }
}

using Ranks = std::array<std::string_view, 8>;

struct OddBoard {
    const char* name;
    Ranks ranks;
};

void PrintTo(const OddBoard& b, std::ostream* os) { *os << b.name; }

// Boards that random play from the start never reaches; some hold a game that is already won,
// on which every move is a game end and none is searched.
// clang-format off
const OddBoard OddBoards[] = {
    // Won by side 1 under KingMustDie before anyone moves.
    {"NoKingOnEitherSide", {"r...b...",
                            ".p......",
                            "........",
                            "...n....",
                            "........",
                            "..N.....",
                            "......P.",
                            "...R..B."}},
    {"SeveralKingsASide", {"k..k....",
                           "........",
                           ".....k..",
                           "..p.....",
                           "...K....",
                           "........",
                           "K....P..",
                           "........"}},
    // Won by side 2 in both variants; side 1 has only quiet moves.
    {"Side2HasNothingLeft", {"....k...",
                             "........",
                             "..n.....",
                             "........",
                             "........",
                             "...p....",
                             "........",
                             "........"}},
    {"Side1HasNothingLeft", {"........",
                             "........",
                             "......R.",
                             "........",
                             "..B.....",
                             "........",
                             "........",
                             "........"}},
    // Won by side 2 under KingMustDie until it takes side 1's last king, by a rook, a pawn or
    // a pawn that promotes: then neither side has a king, and the game is side 1's.
    {"RookHandsTheGameBack", {"k.......",
                              "........",
                              "........",
                              "R.......",
                              "........",
                              "........",
                              "...p....",
                              "........"}},
    {"PawnHandsTheGameBack", {"........",
                              "k.......",
                              ".P......",
                              "........",
                              "........",
                              "........",
                              "...p....",
                              "........"}},
    {"PromotionHandsTheGameBack", {"k.......",
                                   ".P......",
                                   "........",
                                   "........",
                                   "........",
                                   "........",
                                   "...p....",
                                   "........"}},
    // Side 2's pawn is blocked and it has nothing else.
    {"Side2CannotMove", {"........",
                         "...p....",
                         "...P....",
                         "........",
                         "........",
                         "......k.",
                         "........",
                         "........"}},
    {"NeitherSideCanMove", {"........",
                            "p.......",
                            "P.......",
                            "........",
                            "........",
                            "........",
                            "........",
                            "........"}},
    // Pawns of both sides one step from promotion, by capture and by stepping.
    {"PromotionsPending", {"..r.n...",
                           "...P....",
                           "........",
                           "...k....",
                           "....K...",
                           "........",
                           "p....p..",
                           ".B..Q..."}},
    {"QuietPromotionsOnly", {"........",
                             ".P......",
                             "........",
                             "k.......",
                             "........",
                             "......K.",
                             "....p...",
                             "........"}},
    // Pawns on their far rank that never became queens, and pawns on their own back rank.
    {"PawnsOnEitherEdge", {"P..Pp...",
                           "..p.....",
                           "........",
                           "....k...",
                           "........",
                           "..K.....",
                           "........",
                           "p...P..p"}},
    // Long lists of moves that all end the game: side 2 has no piece.
    {"SixteenQueensAgainstNothing", {"qqqq....",
                                     "qqqq....",
                                     "qqqq....",
                                     "qqqq....",
                                     "........",
                                     "........",
                                     "........",
                                     "........"}},
};
// clang-format on

class OddBoardDifferential : public testing::TestWithParam<OddBoard> {};

TEST_P(OddBoardDifferential, EveryCallAgreesInBothVariants) {
    const Board board = BoardFromRanks(GetParam().ranks);
    for (int variant : {KingMustDie, AllMustDie}) {
        SCOPED_TRACE(variant == KingMustDie ? "KingMustDie" : "AllMustDie");
        UseVariant(variant);
        ExpectSameCalls(board, 0, 6);
    }
}

// The deepest levels the engine tool allows, for the game's own root call and an inner node.
TEST_P(OddBoardDifferential, DeepCallsAgree) {
    const Board board = BoardFromRanks(GetParam().ranks);
    for (int variant : {KingMustDie, AllMustDie}) {
        UseVariant(variant);
        for (int side : {Side1, Side2})
            for (int depth = 7; depth <= 8; ++depth)
                for (const SearchCall& call :
                     {SearchCall{1, side, depth, RootBound, 1}, SearchCall{0, side, depth, 0, 0}}) {
                    EXPECT_EQ(FastCall(board, call), ReferenceCall(board, call))
                        << "variant " << variant << " side " << side << " root " << call.root
                        << " depth " << depth;
                }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OddBoardDifferential, testing::ValuesIn(OddBoards),
                         [](const auto& info) { return std::string(info.param.name); });

// Random cells: a board that was already won and searched below the root at depth 1 once
// got a value as if nobody had won.
class RandomCellsDifferential : public testing::TestWithParam<int> {};

TEST_P(RandomCellsDifferential, EveryCallAgreesInBothVariants) {
    for (const NamedBoard& b : RandomValidBoards(50000 + GetParam() * 1000, 40)) {
        SCOPED_TRACE(b.name);
        for (int variant : {KingMustDie, AllMustDie}) {
            UseVariant(variant);
            ExpectSameCalls(b.board, 0, 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomCellsDifferential, testing::Range(0, Shards));

} // namespace
