// The board's input beyond the classic clicks: a drag that carries the selected piece, the
// keyboard cursor, and the reason a selected piece has no target. Each of them makes its
// clicks through the classic click, so that whatever that click does or refuses, they follow.
#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "engine/rules/capturers.h"
#include "platform/repaint.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"
#include "view/pointerposition.h"
#include "view/squaretext.h"

void CChessView::OnBoardClick(QPointF point, QPoint tooltipAt) {
    note_.Hide();
    input_.StopCarrying();
    input_.explainedSquare = NoSquare;
    const QPoint square = Orientation().BoardSquareAt(point, GetSquareSize());
    const int file = square.x();
    const int rank = square.y();
    if (OnBoard(file, rank)) {
        input_.cursorFile = file;
        input_.cursorRank = rank;
    }
    const SquareRef before = gGameState.SelectedSquare;
    OnLButtonDown(point);
    if (before == NoSquare && gGameState.SelectedSquare != NoSquare) {
        input_.armedSquare = gGameState.SelectedSquare;
        input_.pressPoint = point;
        input_.pointer = point;
        ExplainWhyNoTarget(tooltipAt);
    }
    AnnounceCursorSquare();
}

// A piece that has no target only because another one must capture is the commonest puzzle of
// this game; the pieces that can capture are framed and a tooltip says why, with no box to close.
void CChessView::ExplainWhyNoTarget(QPoint tooltipAt) {
    if (gGameState.TargetCount != 0) return;
    input_.capturers = session_.ShownCapturers();
    if (input_.capturers.empty()) return; // the piece is only blocked
    input_.explainedSquare = gGameState.SelectedSquare;
    note_.Show(tooltipAt, QStringLiteral("A capture is compulsory"));
}

void CChessView::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && input_.armedSquare != NoSquare &&
        input_.armedSquare == gGameState.SelectedSquare) {
        input_.pointer = PressPosition(this, event);
        const QPointF moved = input_.pointer - input_.pressPoint;
        if (moved.manhattanLength() >= QApplication::startDragDistance()) input_.carrying = true;
        if (input_.carrying) InvalidateWithoutErasing(this);
    }
    QWidget::mouseMoveEvent(event);
}

void CChessView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        DropCarriedPiece(PressPosition(this, event), event->globalPosition().toPoint());
    QWidget::mouseReleaseEvent(event);
}

// A drop on a target is the second click; anywhere else the piece goes back and stays selected,
// as after a first click.
void CChessView::DropCarriedPiece(QPointF point, QPoint globalPoint) {
    const bool carried = input_.CarriedSquare(gGameState.SelectedSquare) != NoSquare;
    input_.StopCarrying();
    if (!carried) return;
    const QPoint square = Orientation().BoardSquareAt(point, GetSquareSize());
    const int file = square.x();
    const int rank = square.y();
    if (OnBoard(file, rank) && IsTargetSquare(gGameState, file, rank))
        OnBoardClick(point, globalPoint);
    else
        InvalidateWithoutErasing(this);
}

void CChessView::keyPressEvent(QKeyEvent* event) {
    // Arrows of the keypad count too; any other modifier leaves the key to the window.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool repeated = event->isAutoRepeat(); // a held key walks, but clicks only once
    switch (event->key()) {
    case Qt::Key_Left:
        MoveCursor(-1, 0);
        break;
    case Qt::Key_Right:
        MoveCursor(1, 0);
        break;
    case Qt::Key_Up:
        MoveCursor(0, -1);
        break;
    case Qt::Key_Down:
        MoveCursor(0, 1);
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!repeated) ClickCursorSquare();
        break;
    case Qt::Key_Escape:
        if (!repeated) DropSelection();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// The first key only shows the cursor where it is, so that the player sees where it starts.
// The arrows go the ways they point on the screen, however the board is turned.
void CChessView::MoveCursor(int columns, int rows) {
    if (input_.cursorShown) {
        const BoardOrientation turn = Orientation();
        const QPoint at = turn.ScreenSquare(input_.cursorFile, input_.cursorRank);
        const QPoint square = turn.BoardSquare(std::clamp(at.x() + columns, 0, 7),
                                               std::clamp(at.y() + rows, 0, 7));
        input_.cursorFile = square.x();
        input_.cursorRank = square.y();
    } else if (session_.PlayerSide() == Side1) {
        input_.cursorRank = 1; // it first shows on the player's king's pawn: Black's is on e7
    }
    input_.cursorShown = true;
    InvalidateWithoutErasing(this);
    AnnounceCursorSquare();
}

void CChessView::ClickCursorSquare() {
    if (!input_.cursorShown) {
        MoveCursor(0, 0); // no click on a square the player cannot see
        return;
    }
    const QPointF centre =
        Orientation().SquareCentre(input_.cursorFile, input_.cursorRank, GetSquareSize());
    OnBoardClick(centre, mapToGlobal(centre.toPoint()));
}

void CChessView::DropSelection() {
    if (!session_.DropSelection().Any()) return;
    input_.StopCarrying();
    note_.Hide();
    InvalidateWithoutErasing(this);
    AnnounceCursorSquare();
}

void CChessView::AnnounceCursorSquare() {
    const int file = input_.cursorFile;
    const int rank = input_.cursorRank;
    // The setters tell the screen reader (QAccessible NameChanged, DescriptionChanged).
    setAccessibleName(SquareLabel(session_.ShownBoard(), file, rank));
    setAccessibleDescription(
        SquareMarks(gGameState, input_.ShownCapturers(gGameState.SelectedSquare), file, rank));
}
