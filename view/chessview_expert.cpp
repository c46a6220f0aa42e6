// While the Expert search thinks on its worker thread, or a move glides, the window goes on
// painting, and the board takes no input.
#include <QEvent>

#include "view/chessview.h"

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
    // A press during a glide only brings the move to its square, so that no click meant for
    // the picture before lands on the board after.
    if (IsGliding() && IsBoardInput(event->type())) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)
            FinishGlide();
        event->accept();
        return true;
    }
    if (IsThinking() && IsBoardInput(event->type())) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}
