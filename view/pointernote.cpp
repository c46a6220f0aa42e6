#include "view/pointernote.h"

#include <QEvent>
#include <QToolTip>

PointerNote::PointerNote(QWidget* owner) : owner_(owner) {}

PointerNote::~PointerNote() { delete label_; }

void PointerNote::Show(QPoint globalPoint, const QString& text) {
    if (!label_) {
        // A window of its own, so that the note may reach beyond the small board.
        label_ = new QLabel(owner_, Qt::ToolTip);
        label_->setPalette(QToolTip::palette());
        label_->setFont(QToolTip::font());
        label_->setFrameStyle(QFrame::Box | QFrame::Plain);
        label_->setMargin(3);
        label_->setAttribute(Qt::WA_ShowWithoutActivating);
        owner_->window()->installEventFilter(this);
    }
    label_->setText(text);
    label_->adjustSize();
    label_->move(globalPoint + QPoint(12, 16)); // below the tip of the arrow, as tooltips go
    label_->show();
}

void PointerNote::Hide() {
    if (label_) label_->hide();
}

bool PointerNote::IsShown() const { return label_ && label_->isVisible(); }

QString PointerNote::Text() const { return label_ ? label_->text() : QString(); }

bool PointerNote::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize: // a new board size or the move list: the note would point elsewhere
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowStateChange:
    case QEvent::WindowDeactivate:
        Hide();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
