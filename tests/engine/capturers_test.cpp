// The pieces that may move when capturing is compulsory.
#include "engine/rules/capturers.h"

#include <gtest/gtest.h>

#include "tests/engine/boardpicture.h"

namespace {

// Checks the engine's list of pieces that can capture. Each case draws a board, names the side to
// move and gives the expected squares, which the test compares with the result as whole vectors,
// so order counts as well as content. A square is written as file * 100 + rank: the pawn on file
// 4, rank 4 is 404, and the rook on file 0, rank 7 is just 7.
struct CapturersCase {
    const char* name;
    BoardPicture ranks;
    int side;
    std::vector<SquareRef> expected;
};

// GoogleTest finds this overload by the argument's type and prints the case's name on failure
// instead of the struct's raw bytes.
void PrintTo(const CapturersCase& c, std::ostream* os) { *os << c.name; }

class CapturingPiecesTest : public testing::TestWithParam<CapturersCase> {};

// A piece with two captures must still appear once: the queen on (4,3) attacks both (3,2) and
// (5,2), yet only 403 is expected.
TEST_P(CapturingPiecesTest, NamesEachPieceThatCanCaptureOnce) {
    const CapturersCase& c = GetParam();
    EXPECT_EQ(CapturingPieces(BoardFromRanks(c.ranks), c.side), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Engine, CapturingPiecesTest, testing::Values(
    CapturersCase{"StartHasNoCapture", StartRanks, Side2, {}},
    CapturersCase{"OnePawnAmongIdlePieces", {
        "....k...",
        "........",
        "........",
        "...p....",
        "....P...",
        "........",
        "P.......",
        "R...K..."}, Side2, {404}},
    CapturersCase{"RookAndBishopBothListedInSquareOrder", {
        "....k...",
        "........",
        "........",
        "........",
        "........",
        "b.....n.",
        "........",
        "R...B..K"}, Side2, {7, 407}},
    CapturersCase{"QueenWithTwoCapturesListedOnce", {
        "........",
        "........",
        "...p.p..",
        "....Q...",
        "........",
        "........",
        "........",
        "K......."}, Side2, {403}},
    CapturersCase{"Side1ToMove", {
        "....k...",
        "........",
        "........",
        "...p....",
        "....P...",
        "........",
        "........",
        "....K..."}, Side1, {303}},
    CapturersCase{"NoMoveAtAll", {
        "........",
        "........",
        "........",
        "........",
        "........",
        "p.......",
        "P.......",
        "........"}, Side2, {}}),
    [](const testing::TestParamInfo<CapturersCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
