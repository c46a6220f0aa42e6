// Undo: one move of the player with its reply at a time, the board alone.
#include <QCoreApplication>
#include <QEvent>

#include "tests/view/viewfixture.h"
#include "session/gamestate.h"

namespace {

// Counts the paints the view receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

TEST_F(ViewTest, UndoWithEmptyHistoryOnlyClearsTheHintAndDoesNotRepaint) {
    PaintCounter counter;
    QCoreApplication::processEvents();
    view->installEventFilter(&counter);
    gGameState.HintMove = {4, 6, 4, 4};
    view->OnEditUndo();
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    EXPECT_EQ(view->GetBoard(), StartBoard());
}

TEST_F(ViewTest, UndoTakesBackOneMoveWithItsReplyEachTime) {
    const Board start = StartBoard();
    ClickSquare(4, 6);
    ClickSquare(4, 5);
    const Board afterFirstReply = view->GetBoard();
    PlayFirstMove();
    ASSERT_EQ(gGameState.HistoryCount, 2);
    ClickSquare(3, 6); // a selection, which Undo removes
    view->OnEditUndo();
    EXPECT_EQ(view->GetBoard(), afterFirstReply);
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    EXPECT_EQ(gGameState.LastMoveSquare, NoSquare);
    EXPECT_EQ(gGameState.Side1Next, 0); // the board alone goes back
    view->OnEditUndo();
    EXPECT_EQ(view->GetBoard(), start);
    EXPECT_EQ(gGameState.HistoryCount, 0);
    view->OnEditUndo();
    EXPECT_EQ(view->GetBoard(), start);
}

TEST_F(ViewTest, UndoBringsBackThePawnAndWhatWasTaken) {
    // The pawn takes the knight and becomes a queen; the computer then takes that queen.
    // clang-format off
    const BoardPicture before = {
        "rn.....k",
        "..P.....",
        "........",
        "........",
        "........",
        "........",
        "........",
        ".......K",
    };
    // clang-format on
    SetBoard(before);
    ClickSquare(2, 1);
    ClickSquare(1, 0);
    ASSERT_EQ(gGameState.HistoryCount, 1);
    ASSERT_EQ(view->GetBoard().cell[1][0], 14); // the rook took the new queen
    view->OnEditUndo();
    EXPECT_EQ(view->GetBoard(), BoardFrom(before));
}

TEST_F(ViewTest, UndoDuringAutoplayKeepsWhoMovesNext) {
    view->OnGameAutoplay();
    Tick();
    const Board beforeSide2 = view->GetBoard();
    Tick();
    ASSERT_EQ(gGameState.Side1Next, 1);
    view->OnEditUndo();
    EXPECT_EQ(view->GetBoard(), beforeSide2);
    EXPECT_EQ(gGameState.Side1Next, 1);
    EXPECT_TRUE(view->IsAutoplayTimerRunning());
}
