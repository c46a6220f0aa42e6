// Stepping through the game in the window: a click on a move of the move list shows the
// position after it, drawn as that position with its last move framed; the steps of the keys;
// the board's own arrows still move the cursor.
#include <QTest>
#include <QTextBlock>

#include "engine/notation/notation.h"
#include "session/gamestate.h"
#include "tests/view/viewfixture.h"
#include "view/movelistpanel.h"

namespace {

class StepViewTest : public ViewTest {
  protected:
    StepViewTest() {
        list.resize(170, 300);
        list.show();
        QObject::connect(&list, &MoveListPanel::PlyChosen, view.get(), &CChessView::ShowPly);
        // The computer replies within the click at Easy.
        ClickSquare(4, 6);
        ClickSquare(4, 5);
        PlayFirstMove();
        EXPECT_EQ(view->Record().Game().Moves().size(), 4u);
        QObject::connect(view.get(), &CChessView::ShownPositionChanged, &list, [this] {
            list.ShowGame(view->Record().Game(), view->Session().ShownPly());
        });
        list.ShowGame(view->Record().Game());
    }

    // A click in the middle of the `ply`-th move's text.
    void ClickMove(std::size_t ply) {
        const QStringList lines = MoveListLines(view->Record().Game());
        const QString line = lines.at(static_cast<int>((ply - 1) / 2));
        const QStringList words = line.split(' ');
        const int column = static_cast<int>(line.indexOf(words.at((ply - 1) % 2 + 1)));
        QTextCursor at(list.document()->findBlockByNumber(static_cast<int>((ply - 1) / 2)));
        at.setPosition(at.position() + column + 1);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.cursorRect(at).center());
    }

    // The picture of `board` alone with the blue frame where `move` ended: a fresh drawing.
    QImage FreshDrawing(const Board& board, PackedMove move) {
        view->OnFileNew();
        view->GetBoard() = board;
        gGameState.LastMoveSquare = MakeSquare(MoveToFile(move), MoveToRank(move));
        return Draw();
    }

    MoveListPanel list;
};

TEST_F(StepViewTest, ClickOnAMoveShowsThePositionAfterIt) {
    const GameRecord game = view->Record().Game();
    for (std::size_t ply : {1u, 3u, 2u}) {
        SCOPED_TRACE(ply);
        ClickMove(ply);
        EXPECT_EQ(view->Session().ShownPly(), ply);
        EXPECT_FALSE(view->Session().ShowsCurrent());
        EXPECT_EQ(view->Session().ShownBoard(), game.PositionAt(ply).board);
        EXPECT_TRUE(list.StepNote().startsWith(StepNoteText(game, ply)));
    }
    EXPECT_EQ(list.StepNote(), QStringLiteral("Showing move 1... ") +
                                   QString::fromStdString(SanMove(game.PositionAt(1).board, Side1,
                                                                  game.Moves()[1])) +
                                   QStringLiteral(" \u2014 Ctrl+End returns to the game"));
    const QImage stepped = Draw();
    EXPECT_EQ(stepped, FreshDrawing(game.PositionAt(2).board, game.Moves()[1]));
}

TEST_F(StepViewTest, StepsOfTheKeysAndBackToTheGame) {
    const GameRecord game = view->Record().Game();
    const QImage current = Draw();
    const QString classicList = list.toHtml();
    view->OnStepBack();
    view->OnStepBack();
    EXPECT_EQ(view->Session().ShownPly(), 2u);
    view->OnStepToStart();
    EXPECT_EQ(view->Session().ShownPly(), 0u);
    EXPECT_EQ(TopBarColour(Draw(), 4, 5), Dark) << "no last move at the start";
    EXPECT_EQ(list.StepNote(), QStringLiteral("Showing the start \u2014 Ctrl+End returns to the game"));
    view->OnStepForward();
    EXPECT_EQ(view->Session().ShownPly(), 1u);
    EXPECT_EQ(TopBarColour(Draw(), 4, 5), Blue) << "e3 led to it";
    EXPECT_NE(list.toHtml(), classicList) << "the move shown is marked";
    view->OnStepToCurrent();
    EXPECT_TRUE(view->Session().ShowsCurrent());
    EXPECT_EQ(Draw(), current);
    EXPECT_EQ(list.toHtml(), classicList) << "the classic list again";
    EXPECT_TRUE(list.StepNote().isEmpty());
}

// The cursor's arrows work in an earlier position, and its clicks play from there.
TEST_F(StepViewTest, BoardArrowsMoveTheCursorInAnEarlierPosition) {
    view->ShowPly(0);
    ClickSquare(3, 6); // the d-pawn selected, and the cursor there
    EXPECT_EQ(gGameState.SelectedSquare, MakeSquare(3, 6));
    QTest::keyClick(view.get(), Qt::Key_Up); // the first press shows the cursor on d2
    QTest::keyClick(view.get(), Qt::Key_Up);
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(view->Session().ShownPly(), 0u) << "a plain arrow is no step";
    EXPECT_EQ(view->accessibleName().left(2), QStringLiteral("d4"));
    QTest::keyClick(view.get(), Qt::Key_Space); // d4, and the computer's reply
    EXPECT_TRUE(view->Session().ShowsCurrent());
    EXPECT_EQ(view->Record().Game().Moves().size(), 2u) << "d4 and the reply, from the start";
    EXPECT_EQ(view->GetBoard().cell[3][4], Side2 * 10 + Pawn);
    EXPECT_FALSE(view->Record().CanRedo()) << "a new line, as after Undo and a move";
}

} // namespace
