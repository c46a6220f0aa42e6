// While the Expert search thinks on its worker thread the window goes on painting, and the
// board takes no input.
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
    if (IsThinking() && IsBoardInput(event->type())) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}
