// A new game, and a new game opened by the computer.
#include "engine/rules/settings.h"
#include "tests/view/viewfixture.h"
#include "session/gamestate.h"

// Runs the view's New and Computer starts commands and checks the board together with the global
// gGameState they leave behind. A fresh game has FreshGame and Side1Next at 1, no history and no
// hint. When the computer opens, both flags drop to 0 but nothing enters the history, so the
// opening is the earliest position that Undo can reach.
TEST_F(ViewTest, ViewStartsAtEasyWithAFreshGame) {
    EXPECT_EQ(GetSearchDepth(), 2);
    EXPECT_EQ(view->GetBoard(), StartBoard());
    EXPECT_EQ(gGameState.FreshGame, 1);
    EXPECT_EQ(gGameState.Side1Next, 1);
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    EXPECT_EQ(gGameState.HintMove.ToRank, -1);
    EXPECT_FALSE(view->IsAutoplayTimerRunning());
}

TEST_F(ViewTest, NewGameResetsTheGameButNotSettingsWinnerOrAutoplayFlag) {
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    ClickSquare(3, 6); // leaves a selection
    view->OnGameAutoplay();
    gGameState.HintMove = {1, 2, 3, 4};
    SetSearchDepth(6);
    SetWinner(2);
    view->OnFileNew();
    EXPECT_EQ(view->GetBoard(), StartBoard());
    EXPECT_EQ(gGameState.HistoryCount, 0);
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    EXPECT_EQ(gGameState.LastMoveSquare, NoSquare);
    EXPECT_EQ(gGameState.TargetCount, 0);
    EXPECT_EQ(gGameState.FreshGame, 1);
    EXPECT_EQ(gGameState.Side1Next, 1);
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    EXPECT_EQ(gGameState.HintMove.FromRank, 2); // only the from-file marks the hint gone
    EXPECT_FALSE(view->IsAutoplayTimerRunning());
    EXPECT_EQ(gGameState.AutoplayOn, 1);
    EXPECT_EQ(GetSearchDepth(), 6);
    EXPECT_EQ(GetWinner(), 2);
}

TEST_F(ViewTest, ComputerStartsWithThePresetOpeningAndNoFrame) {
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    view->OnGameComputerStarts();
    Board expected = StartBoard();
    // The opening is g7-g6: file 6 empties at rank 1 and the pawn, code 11, stands at rank 2.
    expected.cell[6][1] = 0;
    expected.cell[6][2] = 11;
    EXPECT_EQ(view->GetBoard(), expected);
    EXPECT_EQ(gGameState.FreshGame, 0);
    EXPECT_EQ(gGameState.Side1Next, 0);
    EXPECT_EQ(gGameState.HistoryCount, 0);
    EXPECT_EQ(gGameState.LastMoveSquare, NoSquare);
    const QImage picture = Draw();
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            // Reads the top left pixel of each 35-pixel square, where a frame would show, so a
            // plain square colour there means no frame.
            const QRgb corner = picture.pixel(35 * f, 35 * r);
            EXPECT_TRUE(corner == Light || corner == Dark) << f << "," << r;
        }
    // With HistoryCount at 0 there is nothing to take back, so Undo must leave the opening
    // standing.
    view->OnEditUndo();
    EXPECT_EQ(view->GetBoard(), expected);
}

TEST_F(ViewTest, AfterComputerStartsThePlayerMovesAndUndoReturnsToTheOpening) {
    view->OnGameComputerStarts();
    const Board opening = view->GetBoard();
    ClickSquare(4, 6);
    ClickSquare(4, 5);
    EXPECT_EQ(gGameState.HistoryCount, 1);
    view->OnEditUndo();
    EXPECT_EQ(view->GetBoard(), opening);
}
