// Move generation under compulsory capture, the player's move options and the move check.
#include "engine/rules/movegen.h"

#include <gtest/gtest.h>

#include "tests/engine/boardpicture.h"
#include "tools/engine/benchsuite.h"
#include "tools/engine/boardparse.h"

namespace {

// Compares generated moves with hand-written lists, order included, and then holds
// ListPieceTargets and IsPlayerMoveAllowed to the same rules. Boards are drawn as eight strings
// with rank 0 on top; lower case is side 1, whose pawns move down the picture, and upper case is
// side 2, whose pawns move up. Generate turns the generator's array into a vector, which MoveNames
// makes readable for the comparison. One rule runs through the cases: as soon as a side has a
// capture, its quiet moves vanish from the list.
std::vector<PackedMove> Generate(const Board& b, int side) {
    MoveList list;
    const int last = GenerateMoves(&b, list, side);
    // GenerateMoves returns the index of the last move, not a count, so the end of the range is
    // one past it. The start position gives 19 and thus 20 moves; a blocked side gives -1 and thus
    // an empty range.
    return std::vector<PackedMove>(list, list + last + 1);
}

// A move is written as from-file, from-rank, to-file, to-rank, all counted from 0 at the top left
// corner of the picture. {4, 6, 4, 4} is therefore the double step of the side 2 pawn that starts
// in the fifth column, second row from the bottom.
struct GenerateCase {
    const char* name;
    BoardPicture ranks;
    int side;
    std::vector<Mv> expected; // the whole list, in order
};

// GoogleTest finds this overload by the argument's type and prints the case name in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const GenerateCase& c, std::ostream* os) { *os << c.name; }

class GenerateMovesTest : public ::testing::TestWithParam<GenerateCase> {};

TEST_P(GenerateMovesTest, ListsExactlyTheseMovesInThisOrder) {
    const GenerateCase& c = GetParam();
    const Board b = BoardFromRanks(c.ranks);
    // Both sides become lists of names, so a failure shows readable moves. The lists are compared
    // position by position: the right moves in another order fail as well.
    EXPECT_EQ(MoveNames(Generate(b, c.side)), MoveNames(Packed(c.expected)));
}

// Pieces come file by file and, within a file, from rank 0 down. A pawn lists its single step
// before the double step, and its capture towards the lower file before the other. The queen on
// (3,3) shows the ray order: the four diagonals (+,+), (+,-), (-,+), (-,-), then right, left, down
// and up. A ray runs outwards from the piece and ends at the first piece it meets, so the rook on
// (3,3) takes on (3,1) and never sees (3,0). Kings are captured like other pieces, as {4, 0, 4, 1}
// shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, GenerateMovesTest,
    ::testing::Values(
        // The knights' moves stand between the pawns of their files: the scan goes file by file.
        GenerateCase{
            "StartSide2", StartRanks, 2, {{0, 6, 0, 5}, {0, 6, 0, 4}, {1, 6, 1, 5}, {1, 6, 1, 4},
                                          {1, 7, 2, 5}, {1, 7, 0, 5}, {2, 6, 2, 5}, {2, 6, 2, 4},
                                          {3, 6, 3, 5}, {3, 6, 3, 4}, {4, 6, 4, 5}, {4, 6, 4, 4},
                                          {5, 6, 5, 5}, {5, 6, 5, 4}, {6, 6, 6, 5}, {6, 6, 6, 4},
                                          {6, 7, 7, 5}, {6, 7, 5, 5}, {7, 6, 7, 5}, {7, 6, 7, 4}}},
        GenerateCase{
            "StartSide1", StartRanks, 1, {{0, 1, 0, 2}, {0, 1, 0, 3}, {1, 0, 2, 2}, {1, 0, 0, 2},
                                          {1, 1, 1, 2}, {1, 1, 1, 3}, {2, 1, 2, 2}, {2, 1, 2, 3},
                                          {3, 1, 3, 2}, {3, 1, 3, 3}, {4, 1, 4, 2}, {4, 1, 4, 3},
                                          {5, 1, 5, 2}, {5, 1, 5, 3}, {6, 0, 7, 2}, {6, 0, 5, 2},
                                          {6, 1, 6, 2}, {6, 1, 6, 3}, {7, 1, 7, 2}, {7, 1, 7, 3}}},
        GenerateCase{"OneCaptureSilencesEveryOtherPiece",
                     {
                         "....k...",
                         "........",
                         "........",
                         "...n....",
                         "....P...",
                         "........",
                         "PPP.....",
                         "RN......",
                     },
                     2,
                     {{4, 4, 3, 3}}},
        GenerateCase{"PawnCapturesLeftThenRight",
                     {
                         "....k...",
                         "........",
                         "........",
                         "...n.b..",
                         "....P...",
                         "........",
                         "PPP.....",
                         "RN......",
                     },
                     2,
                     {{4, 4, 3, 3}, {4, 4, 5, 3}}},
        GenerateCase{"CapturesOfSeveralPiecesInSquareOrder",
                     {
                         "r...k...",
                         "........",
                         "........",
                         "...n....",
                         "R...P...",
                         "........",
                         "p.......",
                         "........",
                     },
                     2,
                     {{0, 4, 0, 6}, {0, 4, 0, 0}, {4, 4, 3, 3}}},
        GenerateCase{"QueenEightCapturesInRayOrder",
                     {
                         "........",
                         ".p.p.p..",
                         "........",
                         ".p.Q.p..",
                         "........",
                         ".p.p.p..",
                         "........",
                         ".......K",
                     },
                     2,
                     {{3, 3, 5, 5},
                      {3, 3, 5, 1},
                      {3, 3, 1, 5},
                      {3, 3, 1, 1},
                      {3, 3, 5, 3},
                      {3, 3, 1, 3},
                      {3, 3, 3, 5},
                      {3, 3, 3, 1}}},
        GenerateCase{"SlidingPieceCapturesOnlyTheFirstPieceOfARay",
                     {
                         "...p....",
                         "...p....",
                         "........",
                         "...R....",
                         "........",
                         "........",
                         "...P....",
                         "........",
                     },
                     2,
                     {{3, 3, 3, 1}}},
        GenerateCase{"PawnBlockedTwoAheadHasOnlyTheSingleStep",
                     {
                         "........",
                         "..p.....",
                         "........",
                         "..N.....",
                         "........",
                         "........",
                         "........",
                         "........",
                     },
                     1,
                     {{2, 1, 2, 2}}},
        GenerateCase{"PawnBlockedInFrontNeverJumps",
                     {
                         "........",
                         "..p.....",
                         "..N.....",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                     },
                     1,
                     {}},
        GenerateCase{"RookAlongTheRankThenItsOwnPawn",
                     {
                         "r.......",
                         "p.......",
                         "........",
                         "........",
                         "........",
                         "P.......",
                         "........",
                         "........",
                     },
                     1,
                     {{0, 0, 1, 0},
                      {0, 0, 2, 0},
                      {0, 0, 3, 0},
                      {0, 0, 4, 0},
                      {0, 0, 5, 0},
                      {0, 0, 6, 0},
                      {0, 0, 7, 0},
                      {0, 1, 0, 2},
                      {0, 1, 0, 3}}},
        GenerateCase{"BishopRaysNearestFirst",
                     {
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                         ".P......",
                         "..B.....",
                     },
                     2,
                     {{1, 6, 1, 5},
                      {1, 6, 1, 4},
                      {2, 7, 3, 6},
                      {2, 7, 4, 5},
                      {2, 7, 5, 4},
                      {2, 7, 6, 3},
                      {2, 7, 7, 2}}},
        GenerateCase{"KnightInACorner",
                     {
                         "n.......",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                     },
                     1,
                     {{0, 0, 1, 2}, {0, 0, 2, 1}}},
        GenerateCase{"KingInACornerStepsInOrder",
                     {
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                         ".......K",
                     },
                     2,
                     {{7, 7, 7, 6}, {7, 7, 6, 7}, {7, 7, 6, 6}}},
        GenerateCase{"KingCapturesTheOtherKing",
                     {
                         "....k...",
                         "....K...",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                     },
                     1,
                     {{4, 0, 4, 1}}},
        GenerateCase{"KnightJumpOrder",
                     {
                         "........",
                         "........",
                         "........",
                         "........",
                         "....n...",
                         "........",
                         "........",
                         "........",
                     },
                     1,
                     {{4, 4, 5, 6},
                      {4, 4, 5, 2},
                      {4, 4, 3, 6},
                      {4, 4, 3, 2},
                      {4, 4, 2, 5},
                      {4, 4, 2, 3},
                      {4, 4, 6, 5},
                      {4, 4, 6, 3}}},
        GenerateCase{"NoPieceNoMove",
                     {
                         "....k...",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                         "........",
                     },
                     2,
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The one pawn of side 1 stands on (2,1) with an enemy knight directly in front on (2,2). A pawn
// does not capture straight ahead, so there is no move, and the answer has to be -1 with the
// caller's array left as it was.
TEST(GenerateMoves, EmptyResultWritesNothing) {
    const Board b = BoardFromRanks({
        "........",
        "..p.....",
        "..N.....",
        "........",
        "........",
        "........",
        "........",
        "........",
    });
    MoveList list;
    // A marker in the first slot, where a first move would go; if it is still there after the
    // call, nothing was written to that slot.
    list[0] = 12345;
    EXPECT_EQ(GenerateMoves(&b, list, 1), -1);
    EXPECT_EQ(list[0], 12345);
}

// Boards for the checks that must agree with GenerateMoves on every piece.
std::vector<Board> SampleBoards() {
    // The start position offers quiet moves alone, while in the second board the pawn on (4,4) has
    // two captures that silence its pawns, rook and knight. The benchmark positions add further
    // mixtures of pieces.
    std::vector<Board> boards = {StartBoard(), BoardFromRanks({
                                                   "....k...",
                                                   "........",
                                                   "........",
                                                   "...n.b..",
                                                   "....P...",
                                                   "........",
                                                   "PPP.....",
                                                   "RN......",
                                               })};
    for (const BenchPosition& p : BenchSuite) {
        Board b;
        // A position joins the sample when the result of ParseBoardArg tests false, which is the
        // case where b has been filled in.
        if (!ParseBoardArg(p.board, &b)) boards.push_back(b);
    }
    return boards;
}

// The generator serves as the reference here: its list is cut down to the moves that leave one
// square, and ListPieceTargets must give the same moves for that square. A piece silenced by
// another piece's capture thus has to come out with an empty list.
TEST(ListPieceTargets, EqualsTheGeneratorsMovesOfThatPieceOnEverySquare) {
    for (const Board& b : SampleBoards()) {
        // ListPieceTargets takes no side, and its answers are held against side 2's moves, the
        // side the player moves. One list per board is enough, since neither call changes the
        // const board.
        const std::vector<PackedMove> all = Generate(b, 2);
        for (int f = 0; f < 8; ++f)
            for (int r = 0; r < 8; ++r) {
                // Empty squares and side 1's pieces are passed over, so the test makes no demand
                // on what the function answers for them.
                if (SideOf(b.cell[f][r]) != 2) continue;
                std::vector<PackedMove> expected;
                // The filter keeps the generator's order, so the comparison below checks the order
                // within a piece too. On the second sample board the pawn on (4,4) keeps (3,3)
                // before (5,3).
                for (PackedMove m : all)
                    if (MoveFromFile(m) == f && MoveFromRank(m) == r) expected.push_back(m);
                MoveList targets;
                // An impossible start value makes sure that the function sets the count itself,
                // also when there are no moves: a 0 left over from here could pass for a correct
                // answer.
                int count = -7;
                ListPieceTargets(&b, f, r, targets, &count);
                // This count is a number of moves, unlike the last index that GenerateMoves
                // returns, so the range ends at targets + count without the extra 1.
                EXPECT_EQ(MoveNames(std::vector<PackedMove>(targets, targets + count)),
                          MoveNames(expected))
                    << "piece on " << f << "," << r;
            }
    }
}

// The piece is named by its square, and the expected moves are written out by hand. They do not
// lean on GenerateMoves, so an error shared by both functions still shows up here.
struct TargetsCase {
    const char* name;
    BoardPicture ranks;
    int file, rank;
    std::vector<Mv> expected;
};

void PrintTo(const TargetsCase& c, std::ostream* os) { *os << c.name; }

class ListPieceTargetsTest : public ::testing::TestWithParam<TargetsCase> {};

// A piece's own moves are not enough; the whole side decides what it may do. In PawnMustCapture
// the knight on (1,7) has free squares to jump to, yet its list is empty because the pawn on (4,4)
// can take on (3,3).
TEST_P(ListPieceTargetsTest, ShowsOnlyThisPiecesMovesUnderTheCaptureRule) {
    const TargetsCase& c = GetParam();
    const Board b = BoardFromRanks(c.ranks);
    MoveList targets;
    int count = -7;
    ListPieceTargets(&b, c.file, c.rank, targets, &count);
    EXPECT_EQ(MoveNames(std::vector<PackedMove>(targets, targets + count)),
              MoveNames(Packed(c.expected)));
}

// clang-format off
constexpr BoardPicture PawnMustCapture = {
    "....k...",
    "........",
    "........",
    "...n....",
    "....P...",
    "........",
    "PPP.....",
    "RN......",
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Cases, ListPieceTargetsTest,
    ::testing::Values(
        TargetsCase{"StartPawnSingleAndDoubleStep", StartRanks, 4, 6, {{4, 6, 4, 5}, {4, 6, 4, 4}}},
        TargetsCase{"StartKnight", StartRanks, 1, 7, {{1, 7, 2, 5}, {1, 7, 0, 5}}},
        TargetsCase{"StartRookHasNone", StartRanks, 0, 7, {}},
        TargetsCase{"PieceWithoutCaptureWhileAnotherMustCapture", PawnMustCapture, 1, 7, {}},
        TargetsCase{"PawnThatMustCapture", PawnMustCapture, 4, 4, {{4, 4, 3, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The four coordinates are plain ints and may lie off the board, as the last cases do on purpose.
// The expected value is compared as a number, so a yes must be exactly 1 and a no exactly 0.
struct AllowedCase {
    const char* name;
    BoardPicture ranks;
    int ff, fr, tf, tr;
    int expected;
};

void PrintTo(const AllowedCase& c, std::ostream* os) { *os << c.name; }

class IsPlayerMoveAllowedTest : public ::testing::TestWithParam<AllowedCase> {};

// There is no side argument: the pawn step (4,1) to (4,3) is fine for side 1 and still gets 0.
// Side2Stuck covers an empty move list, where the pawn on (0,5) faces an enemy pawn on (0,4) and
// the answer must be 0.
TEST_P(IsPlayerMoveAllowedTest, AnswersFromSide2sMoveList) {
    const AllowedCase& c = GetParam();
    const Board b = BoardFromRanks(c.ranks);
    // Coordinates outside 0 to 7 must be refused even when their packed form matches a listed
    // move. If a file weighs 256 times a rank, (3,261) gives 3*256 + 261 = 1029 and (5,-251) gives
    // 5*256 - 251 = 1029, the same as the legal target (4,5). A file of 260 carries over in the
    // same way and turns the from-rank 5 into 6. Comparing packed values alone would therefore
    // answer 1 for these.
    EXPECT_EQ(IsPlayerMoveAllowed(&b, c.ff, c.fr, c.tf, c.tr), c.expected);
}

// clang-format off
constexpr BoardPicture Side2Stuck = {
    "........",
    "........",
    "........",
    "........",
    "p.......",
    "P.......",
    "........",
    "........",
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(
    Cases, IsPlayerMoveAllowedTest,
    ::testing::Values(AllowedCase{"DoubleStep", StartRanks, 4, 6, 4, 4, 1},
                      AllowedCase{"TripleStep", StartRanks, 4, 6, 4, 3, 0},
                      AllowedCase{"Side1Piece", StartRanks, 4, 1, 4, 3, 0},
                      AllowedCase{"ToItsOwnSquare", StartRanks, 4, 6, 4, 6, 0},
                      AllowedCase{"OntoOwnPiece", StartRanks, 4, 7, 4, 6, 0},
                      AllowedCase{"ListedCapture", PawnMustCapture, 4, 4, 3, 3, 1},
                      AllowedCase{"OrdinaryMoveWhileACaptureExists", PawnMustCapture, 0, 6, 0, 5,
                                  0},
                      AllowedCase{"NoMoveAtAll", Side2Stuck, 0, 5, 0, 4, 0},
                      // Each of these packs into a legal move, (4,6)->(4,5) or (4,6)->(4,4).
                      AllowedCase{"ToRank261LooksLikeRank5", StartRanks, 4, 6, 3, 261, 0},
                      AllowedCase{"NegativeToRankLooksLikeRank5", StartRanks, 4, 6, 5, -251, 0},
                      AllowedCase{"ToFile260LooksLikeFile4", StartRanks, 4, 5, 260, 4, 0},
                      AllowedCase{"ToRank8", StartRanks, 0, 6, 0, 8, 0},
                      AllowedCase{"ToFile8", StartRanks, 6, 7, 8, 6, 0},
                      AllowedCase{"FromFileMinus1", StartRanks, -1, 6, 0, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
