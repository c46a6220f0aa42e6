// The Expert level: the reply, the hint and the autoplay moves searched on a worker thread,
// while the window goes on painting and the board takes no input.
#include <QEvent>

#include "engine/rules/settings.h"
#include "platform/boardcursor.h"
#include "view/chessview.h"
#include "view/expertplayer.h"
#include "view/gamestate.h"
#include "view/movehistory.h"

namespace {

// What the player does to the board itself; menu commands and their keys still come through.
bool IsBoardInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CChessView::event(QEvent* event) {
    if (IsThinking() && IsBoardInput(event->type())) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool CChessView::IsThinking() const { return expert_ && expert_->IsThinking(); }

void CChessView::StopThinking() {
    replyOwed_ = false;
    if (!IsThinking()) return;
    expert_->Stop();
    EndWaitCursorOver(this);
}

void CChessView::ChangeSettings(const std::function<void()>& change) {
    const bool owed = replyOwed_ && IsThinking();
    StopThinking();
    change();
    if (owed) ComputerReplies();
}

void CChessView::SetExpertLevel(bool on) {
    StopThinking();
    expertLevel_ = on;
    if (on) Expert(); // the table is allocated now rather than at the first move
}

void CChessView::SetExpertLimits(const expert::Limits& limits) { Expert().SetLimits(limits); }

ExpertPlayer& CChessView::Expert() {
    if (!expert_) expert_ = std::make_unique<ExpertPlayer>(this);
    return *expert_;
}

void CChessView::ThinkThen(int side, std::function<void(PackedMove)> then) {
    ShowWaitCursorOver(this);
    Expert().Think(board_, side, GetRulesVariant(),
                   [this, then = std::move(then)](PackedMove move) {
                       EndWaitCursorOver(this);
                       then(move);
                   });
}

// No pause before the move: the second of thought paces the game instead, and a sleeping
// thread could not paint.
void CChessView::ExpertTick(int side) {
    if (const PackedMove opening = TakeFreshOpening(); opening != NoMove) {
        if (side == Side2) {
            PushPosition(board_);
            record_.HistoryPushed();
        }
        FinishAutoplayTick(side, opening);
        return;
    }
    ThinkThen(side, [this, side](PackedMove move) {
        // Stored only now, so that a search that is stopped leaves nothing in the history.
        if (side == Side2) {
            PushPosition(board_);
            record_.HistoryPushed();
        }
        FinishAutoplayTick(side, move);
    });
}
