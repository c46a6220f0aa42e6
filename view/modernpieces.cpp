#include "view/modernpieces.h"

#include <map>
#include <tuple>

#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include "engine/rules/board.h"

namespace {

const char* const kKindNames[] = {"pawn", "knight", "bishop", "rook", "queen", "king"};

QImage Render(int kind, int side, int pixels) {
    const QString name = QStringLiteral(":/pieces/%1_%2.svg")
                             .arg(side == Side2 ? QStringLiteral("white") : QStringLiteral("black"))
                             .arg(QLatin1String(kKindNames[kind - Pawn]));
    QSvgRenderer renderer(name);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!renderer.isValid()) return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawings leave their own margin inside the view box; a little more keeps a piece
    // clear of the frames on its square.
    const qreal margin = pixels * 0.04;
    renderer.render(&painter, QRectF(margin, margin, pixels - 2 * margin, pixels - 2 * margin));
    return image;
}

} // namespace

QImage RenderModernPiece(int kind, int side, int pixels) {
    if (kind < Pawn || kind > King || (side != Side1 && side != Side2) || pixels <= 0) return {};
    // A window being resized asks for many sizes; only the latest few are worth keeping.
    static std::map<std::tuple<int, int, int>, QImage> cache;
    const auto key = std::make_tuple(kind, side, pixels);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (cache.size() >= 12 * 4) cache.clear();
    return cache[key] = Render(kind, side, pixels);
}
