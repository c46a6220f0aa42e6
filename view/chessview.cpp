#include "view/chessview.h"

#include <QMouseEvent>
#include <QTimerEvent>

#include "engine/rules/settings.h"
#include "platform/repaint.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"
#include "view/pointerposition.h"

namespace {

// What the picture shows; the timer alone is not drawn.
constexpr unsigned Drawn =
    BoardChange | MarksChange | HintChange | RecordChange | FinishChange | ReplyChange;

} // namespace

namespace {
// Tenths are shown below ten seconds: the clocks are repainted ten times a second.
constexpr int ClockRepaintMs = 100;
} // namespace

CChessView::CChessView(QWidget* parent) : QWidget(parent), timer_(this), clockTimer_(this),
      glideTimer_(this) {
    // OnDraw covers the board completely, so the background is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    session_.SetComputerPlayer(&expert_);
    expert_.SetBeforeThink([this] { emit ComputerThinks(); });
    setFocusPolicy(Qt::StrongFocus); // for the keyboard cursor
    AnnounceCursorSquare();
    NoteShown();
}

// The Expert player goes first, and with nothing left behind: the members destroyed after it
// (the pointer note's label) still send the view events, which ask whether it thinks.
CChessView::~CChessView() { expert_.Shutdown(); }

QSize CChessView::sizeHint() const { return QSize(8 * GetSquareSize(), 8 * GetSquareSize()); }

void CChessView::SetBoardFlipped(bool on) {
    flipped_ = on;
    InvalidateWithoutErasing(this);
}

QSize CChessView::minimumSizeHint() const {
    return IsAnySize() ? QSize(8 * MinSquareSize, 8 * MinSquareSize) : sizeHint();
}

void CChessView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!IsAnySize()) return; // a classic size is the frame's to choose
    SetSquareSize(FittedSquareSize(width(), height()));
    InvalidateWithoutErasing(this);
}

void CChessView::Follow(Changes changes, bool glide) {
    if (changes.Has(RecordChange)) emit RecordChanged();
    if (session_.ShowsCurrent() != shownCurrent_ || session_.ShownPly() != shownMoves_.size())
        emit ShownPositionChanged();
    if (changes.Has(BoardChange) || changes.Has(FinishChange)) {
        FinishGlide();
        // A finished game has been shown before its box; the new game is not a move.
        if (glide && !changes.Has(FinishChange)) StartGlide();
    }
    if ((changes.bits & Drawn) != 0) InvalidateWithoutErasing(this);
    NoteShown();
    FollowClock();
    emit ShownChanged();
}

void CChessView::FollowClock() {
    const bool running = session_.Clock().Running() != 0;
    if (running && !clockTimer_.IsRunning()) clockTimer_.Start(ClockRepaintMs);
    if (!running) clockTimer_.Stop();
    emit ClocksChanged();
}

// The flag falls here when nobody moves: the clock reaching 0 ends the game on its own.
void CChessView::OnClockTick() {
    emit ClocksChanged();
    Follow(session_.CheckFlag());
}

void CChessView::SetTimeControl(const TimeControl& control) {
    Follow(session_.SetTimeControl(control));
}

void CChessView::SetClockSource(GameClock::TimeSource now) {
    session_.SetTimeSource(std::move(now));
    FollowClock();
}

void CChessView::mousePressEvent(QMouseEvent* event) {
    const QPointF point = PressPosition(this, event);
    if (event->button() == Qt::LeftButton) OnBoardClick(point, event->globalPosition().toPoint());
    if (event->button() == Qt::RightButton) OnRButtonDown(point);
    QWidget::mousePressEvent(event);
}

void CChessView::timerEvent(QTimerEvent* event) {
    if (timer_.IsTick(event->timerId()))
        OnTimer(0);
    else if (clockTimer_.IsTick(event->timerId()))
        OnClockTick();
    else if (glideTimer_.IsTick(event->timerId()))
        OnGlideFrame();
    else
        QWidget::timerEvent(event);
}

// The player's own move is on the screen before the reply (ShowNow), so only the reply glides.
void CChessView::OnLButtonDown(QPointF point) {
    const QPoint square = Orientation().BoardSquareAt(point, GetSquareSize());
    // A promotion asked for in the click is asked beside the square the pawn goes to.
    const bool onBoard = OnBoard(square.x(), square.y());
    clickedSquare_ = onBoard ? MakeSquare(square.x(), square.y()) : NoSquare;
    const Changes changes = session_.Click(square.x(), square.y());
    clickedSquare_ = NoSquare;
    Follow(changes, true);
}

void CChessView::OnRButtonDown(QPointF) {}

void CChessView::OnTimer(int) { Follow(session_.Tick()); }

void CChessView::OnFileNew() { Follow(session_.New()); }

void CChessView::OnGameComputerStarts() { Follow(session_.ComputerStarts()); }

void CChessView::OnGameNewAsBlack() { Follow(session_.NewAsBlack()); }

void CChessView::OnGameAutoplay() { Follow(session_.Autoplay()); }

void CChessView::OnGameStop() { Follow(session_.Stop(), true); }

void CChessView::OnGameHint() { Follow(session_.Hint()); }

void CChessView::OnEditUndo() { Follow(session_.Undo(), true); }

void CChessView::OnEditRedo() { Follow(session_.Redo(), true); }

void CChessView::StopThinking() { Follow(session_.StopThinking()); }

void CChessView::ChangeLevel(Level level) {
    if (level == Level::Expert) expert_.Prepare(); // the table is allocated now
    // A reply owed is made at once, and glides like any other.
    Follow(session_.ChangeLevel(level), true);
}

void CChessView::ChangeRules(int variant) { Follow(session_.ChangeRules(variant), true); }
void CChessView::ChangeRules(const Rules& rules) { Follow(session_.ChangeRules(rules), true); }

void CChessView::SetExpertLevel(bool on) {
    ChangeLevel(on ? Level::Expert : ClassicLevelOfDepth(GetSearchDepth()));
}

void CChessView::SetExpertLimits(const expert::Limits& limits) { expert_.SetLimits(limits); }
void CChessView::SetExpertUsesAllCores(bool on) { expert_.SetUsesAllCores(on); }
bool CChessView::ExpertUsesAllCores() const { return expert_.UsesAllCores(); }
