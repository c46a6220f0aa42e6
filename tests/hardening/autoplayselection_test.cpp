// A selection made during autoplay stays true to the board while the ticks move on.
#include "engine/rules/movegen.h"
#include "engine/classic/search.h"
#include "tests/view/viewfixture.h"
#include "session/gamestate.h"

namespace {

// The selection is none, or a piece of side 2 with exactly the targets it has now.
testing::AssertionResult SelectionMatches(const Board& board) {
    const SquareRef selected = gGameState.SelectedSquare;
    if (selected == NoSquare) return testing::AssertionSuccess();
    const int file = SquareFile(selected), rank = SquareRank(selected);
    if (SideOf(board.cell[file][rank]) != Side2)
        return testing::AssertionFailure()
               << "selected " << selected << " holds no piece of side 2";
    MoveList targets;
    int count = 0;
    ListPieceTargets(&board, file, rank, targets, &count);
    if (count != gGameState.TargetCount)
        return testing::AssertionFailure()
               << "targets " << gGameState.TargetCount << " instead of " << count;
    for (int k = 0; k < count; ++k)
        if (targets[k] != gGameState.TargetMoves[k])
            return testing::AssertionFailure() << "target " << k << " differs";
    return testing::AssertionSuccess();
}

} // namespace

TEST_F(ViewTest, TicksKeepThePlayersSelectionTrueToTheBoard) {
    view->OnGameAutoplay();
    int dropped = 0;
    for (int tick = 0; tick < 80 && GameMessages().empty(); ++tick) {
        // Before side 2's tick, the very piece that the tick will move; before side 1's, any
        // piece of side 2, whose targets the reply may change.
        Board board = view->GetBoard();
        if (gGameState.Side1Next == 0) {
            if (const SquareRef s = gGameState.SelectedSquare; s != NoSquare)
                ClickSquare(SquareFile(s), SquareRank(s)); // a second click on it lets it go
            const PackedMove next = SearchMove(&board, 1, Side2, GetSearchDepth(), RootBound, 1);
            if (next != NoMove) ClickSquare(MoveFromFile(next), MoveFromRank(next));
        } else if (gGameState.SelectedSquare == NoSquare) {
            MoveList moves;
            if (GenerateMoves(&board, moves, Side2) >= 0)
                ClickSquare(MoveFromFile(moves[0]), MoveFromRank(moves[0]));
        }
        const bool selectedBefore = gGameState.SelectedSquare != NoSquare;
        Tick();
        ASSERT_TRUE(SelectionMatches(view->GetBoard())) << "after tick " << tick + 1 << "\n"
                                                        << PictureOf(view->GetBoard());
        dropped += selectedBefore && gGameState.SelectedSquare == NoSquare;
    }
    EXPECT_GT(dropped, 0) << "some tick moved or took the selected piece";
}
