// The hint: a search for side 2 at least four plies deep, shown as two green frames.
#include "engine/classic/search.h"
#include "tests/view/viewfixture.h"
#include "session/gamestate.h"

namespace {

// clang-format off
// A position in which searching two, four and six plies deep finds three different moves.
const BoardPicture DepthMatters = {
    "....k...",
    "....ppb.",
    "..n.....",
    "...q....",
    "........",
    "...P....",
    "....PP..",
    "...QK.N.",
};
// clang-format on

PackedMove HintAtDepth(int depth) {
    // The search gets a board of its own through the pointer, so the view's board plays no part in
    // the expected move.
    Board board = BoardFrom(DepthMatters);
    return SearchMove(&board, 1, Side2, depth, RootBound, 1);
}

} // namespace

TEST_F(ViewTest, HintSearchesAtLeastFourPliesAndFramesBothSquaresGreen) {
    // If two depths found the same move, a hint searched to the wrong depth could pass unnoticed.
    ASSERT_NE(HintAtDepth(2), HintAtDepth(4));
    ASSERT_NE(HintAtDepth(4), HintAtDepth(6));
    const struct {
        const char* level;
        // The hint's depth is the larger of the level's depth and 4: Easy has 2 and gets 4, Hard
        // keeps its 6.
        int depth, hintDepth;
    } levels[] = {{"Easy", 2, 4}, {"Medium", 4, 4}, {"Hard", 6, 6}};
    for (const auto& level : levels) {
        SCOPED_TRACE(level.level);
        SetBoard(DepthMatters);
        SetSearchDepth(level.depth);
        ClickSquare(0, 0); // no selection, and any earlier hint gone
        view->OnGameHint();
        const PackedMove expected = HintAtDepth(level.hintDepth);
        EXPECT_EQ(gGameState.HintMove.FromFile, MoveFromFile(expected));
        EXPECT_EQ(gGameState.HintMove.FromRank, MoveFromRank(expected));
        EXPECT_EQ(gGameState.HintMove.ToFile, MoveToFile(expected));
        EXPECT_EQ(gGameState.HintMove.ToRank, MoveToRank(expected));
        // The hint is only shown, never played, so the board must be as it was set.
        EXPECT_EQ(view->GetBoard(), BoardFrom(DepthMatters));
        const QImage picture = Draw();
        EXPECT_EQ(TopBarColour(picture, MoveFromFile(expected), MoveFromRank(expected)), Green);
        EXPECT_EQ(TopBarColour(picture, MoveToFile(expected), MoveToRank(expected)), Green);
    }
}

TEST_F(ViewTest, HintLeavesSelectionAndHistoryAlone) {
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    // Selects the pawn on d2. Square numbers are file * 100 + rank, so (3, 6) is the 306 expected
    // below.
    ClickSquare(3, 6);
    const Board before = view->GetBoard();
    view->OnGameHint();
    // A from-file of -1 means that there is no hint.
    EXPECT_GE(gGameState.HintMove.FromFile, 0);
    EXPECT_EQ(gGameState.SelectedSquare, 306);
    EXPECT_EQ(gGameState.HistoryCount, 1);
    EXPECT_EQ(view->GetBoard(), before);
}

TEST_F(ViewTest, NoHintWhenSide2HasNoMove) {
    // The two pawns block each other on the a-file and have nothing to capture.
    SetBoard({
        "........",
        "........",
        "........",
        "p.......",
        "P.......",
        "........",
        "........",
        "........",
    });
    // Plants an old hint on b7, to show that a search without a result removes it rather than
    // leaving it on the board.
    gGameState.HintMove = {1, 1, 1, 1};
    view->OnGameHint();
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    EXPECT_EQ(TopBarColour(Draw(), 1, 1), Light);
}

TEST_F(ViewTest, AClickRemovesTheHint) {
    view->OnGameHint();
    // Read before the click, which resets the hint to -1, so that the same square can be looked at
    // again afterwards.
    const int file = gGameState.HintMove.FromFile, rank = gGameState.HintMove.FromRank;
    ASSERT_EQ(TopBarColour(Draw(), file, rank), Green);
    // An empty square will do: the click need not select anything.
    ClickSquare(3, 3);
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    EXPECT_NE(TopBarColour(Draw(), file, rank), Green);
}
