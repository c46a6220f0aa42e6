#include "view/promotionchooser.h"

#include <algorithm>

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "view/boardtheme.h"
#include "view/displaysettings.h"
#include "view/pieceart.h"

namespace {

// The order of the buttons: the usual choice first, then the pieces by how often they are
// wanted instead.
constexpr int ButtonOrder[] = {Queen, Knight, Rook, Bishop, King};

// The piece on a light square of the board's colours, as the board draws it, at the screen's
// own pixels.
QPixmap PieceOnSquare(int kind, int side, int squareSize, qreal ratio) {
    const int pixels = qMax(1, qRound(squareSize * ratio));
    const QRgb light = ColoursOf(GetBoardTheme()).light;
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(light);
    PieceArt(GetPieceSet(), pixels)
        .DrawOnSquare(&image, image.rect(), side * 10 + kind, true, light);
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

// A popup, not a window of its own: it has no frame to drag, and a click anywhere else closes
// it as Escape does.
PromotionChooser::PromotionChooser(KindSet choices, int side, QWidget* owner)
    : QDialog(owner, Qt::Popup) {
    setWindowTitle(QStringLiteral("Promote the pawn"));
    setAccessibleName(windowTitle());
    // A popup has no window frame; its own edge sets it off from the board under it.
    auto* edge = new QFrame(this);
    edge->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(edge);
    auto* row = new QHBoxLayout(edge);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    const int s = GetSquareSize();
    const qreal ratio = owner ? owner->devicePixelRatioF() : devicePixelRatioF();
    for (const int kind : ButtonOrder) {
        if (!HoldsKind(choices, kind)) continue;
        auto* button = new QPushButton(edge);
        button->setIcon(QIcon(PieceOnSquare(kind, side, s, ratio)));
        button->setIconSize(QSize(s, s));
        button->setToolTip(KindName(kind));
        button->setAccessibleName(KindName(kind));
        connect(button, &QPushButton::clicked, this, [this, kind] {
            choice_ = kind;
            accept();
        });
        row->addWidget(button);
        kinds_.push_back(kind);
        buttons_.push_back(button);
    }
    if (buttons_.empty()) return;
    // In a dialog the button with the focus is the default one, which Enter takes.
    QPushButton* first = ButtonFor(Queen) ? ButtonFor(Queen) : buttons_.front();
    first->setDefault(true);
    first->setFocus();
}

QPushButton* PromotionChooser::ButtonFor(int kind) const {
    const auto at = std::find(kinds_.begin(), kinds_.end(), kind);
    return at == kinds_.end() ? nullptr : buttons_[at - kinds_.begin()];
}

QString PromotionChooser::KindName(int kind) {
    switch (kind) {
    case Knight:
        return QStringLiteral("Knight");
    case Bishop:
        return QStringLiteral("Bishop");
    case Rook:
        return QStringLiteral("Rook");
    case Queen:
        return QStringLiteral("Queen");
    case King:
        return QStringLiteral("King");
    default:
        return QString();
    }
}

// Beside the square on the side of the owner's middle, so that the popup lies over the board
// and leaves the square itself in sight.
void PromotionChooser::PlaceBeside(QRect square) {
    adjustSize();
    const QWidget* owner = parentWidget();
    const QRect ownerArea =
        owner ? QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()) : QRect();
    QScreen* screen = square.isEmpty() ? nullptr : QGuiApplication::screenAt(square.center());
    if (!screen) screen = owner ? owner->screen() : this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    QPoint at;
    if (!square.isEmpty()) {
        const bool below = ownerArea.isEmpty() || square.center().y() <= ownerArea.center().y();
        at = QPoint(square.center().x() - width() / 2,
                    below ? square.bottom() + 1 : square.top() - height());
    } else {
        const QPoint middle = !ownerArea.isEmpty() ? ownerArea.center() : room.center();
        at = middle - QPoint(width() / 2, height() / 2);
    }
    if (!room.isEmpty()) {
        at.setX(std::clamp(at.x(), room.left(), qMax(room.left(), room.right() + 1 - width())));
        at.setY(std::clamp(at.y(), room.top(), qMax(room.top(), room.bottom() + 1 - height())));
    }
    move(at);
}

int AskPromotion(QWidget* owner, KindSet choices, int side, QRect square) {
    PromotionChooser chooser(choices, side, owner);
    chooser.PlaceBeside(square);
    chooser.exec();
    return chooser.Choice();
}
