#include "view/chessview.h"

#include <cassert>

#include <QMouseEvent>
#include <QTimerEvent>

#include "engine/rules/settings.h"
#include "platform/repaint.h"
#include "platform/waitcursor.h"
#include "view/displaysettings.h"
#include "view/expertplayer.h"
#include "view/gamestate.h"
#include "view/movehistory.h"
#include "view/pointerposition.h"

CChessView::CChessView(QWidget* parent) : QWidget(parent), timer_(this) {
    // OnDraw covers the board completely, so the background is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    gGameState.HintMove = HintSquares{};
    SetSearchDepth(2);
    // A new game, less what needs a window: there is no timer to stop and nothing to repaint.
    MarkGameFresh();
    ClearHistoryAndMarkers();
    SetStartPosition(&board_);
    setFocusPolicy(Qt::StrongFocus); // for the keyboard cursor
    AnnounceCursorSquare();
}

// The Expert player goes first, and with nothing left behind: the members destroyed after it
// (the pointer note's label) still send the view events, which ask whether it thinks.
CChessView::~CChessView() { expert_.reset(); }

QSize CChessView::sizeHint() const { return QSize(8 * GetSquareSize(), 8 * GetSquareSize()); }

void CChessView::mousePressEvent(QMouseEvent* event) {
    const QPointF point = PressPosition(this, event);
    if (event->button() == Qt::LeftButton) OnBoardClick(point, event->globalPosition().toPoint());
    if (event->button() == Qt::RightButton) OnRButtonDown(point);
    QWidget::mousePressEvent(event);
}

void CChessView::timerEvent(QTimerEvent* event) {
    if (timer_.IsTick(event->timerId()))
        OnTimer(0);
    else
        QWidget::timerEvent(event);
}

void CChessView::OnFileNew() {
    StopThinking();
    MarkGameFresh();
    timer_.Stop(); // AutoplayOn stays as it is: only Stop clears it
    ClearHistoryAndMarkers();
    SetStartPosition(&board_);
    record_.StartGame(InitialFenPosition());
    emit RecordChanged();
    InvalidateWithoutErasing(this);
}

void CChessView::OnGameComputerStarts() {
    StopThinking();
    OnFileNew(); // which also clears the hint
    WaitCursor wait;
    // The opening is not stored in the history, gets no blue frame and ends no game.
    const PackedMove opening = PresetOpening();
    assert(opening != NoMove && "a new game always has the opening's pawn in place");
    const Board before = board_;
    ApplyMove(&board_, opening);
    record_.Played(before, Side1, opening);
    emit RecordChanged();
    gGameState.FreshGame = 0;
    InvalidateWithoutErasing(this);
    gGameState.Side1Next = 0;
}

void CChessView::OnEditUndo() {
    StopThinking();
    gGameState.HintMove.FromFile = -1;
    if (!TakeBackPosition(&board_)) return; // nothing to take back, and no repaint
    record_.TookBack(board_);
    emit RecordChanged();
    gGameState.LastMoveSquare = NoSquare;
    gGameState.SelectedSquare = NoSquare;
    InvalidateWithoutErasing(this);
}

void CChessView::MarkGameFresh() {
    gGameState.Side1Next = 1;
    gGameState.FreshGame = 1;
    gGameState.HintMove.FromFile = -1;
}

void CChessView::ClearHistoryAndMarkers() {
    gGameState.HistoryCount = 0;
    gGameState.SelectedSquare = NoSquare;
    gGameState.LastMoveSquare = NoSquare;
    gGameState.TargetCount = 0;
}

// The computer's first move of a game it opens. After a Load the pawn may be elsewhere, and
// then the move is searched like any other.
PackedMove CChessView::PresetOpening() const {
    if (board_.cell[6][1] != Side1 * 10 + Pawn || board_.cell[6][2] != 0) return NoMove;
    return MakeMove(6, 1, 6, 2);
}
