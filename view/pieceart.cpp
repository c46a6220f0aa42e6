#include "view/pieceart.h"

#include <QPainter>

#include "view/displaysettings.h"
#include "view/modernpieces.h"
#include "view/piecesheet.h"

namespace {

// The sheets' own square colours: where a figure's cell shows them, it shows no figure.
constexpr QRgb SheetLight = qRgb(192, 192, 192);
constexpr QRgb SheetDark = qRgb(128, 128, 128);

} // namespace

PieceArt::PieceArt(int pieceSet, int squareSize) : set_(pieceSet), size_(squareSize) {
    if (set_ != ModernSet)
        sheet_ = LoadPieceSheet(pieceSet).convertToFormat(QImage::Format_RGB32);
}

bool PieceArt::IsFigure(int code) {
    const int side = SideOf(code);
    const int kind = KindOf(code);
    return code > 0 && (side == Side1 || side == Side2) && kind >= Pawn && kind <= King;
}

QRect PieceArt::SheetTarget() const {
    const int s = size_;
    return QRect(s / 5, 0, (s * 24) / 35, (s * 32) / 35);
}

void PieceArt::DrawOnSquare(QImage* buffer, QRect square, int code, bool light,
                            QRgb colour) const {
    if (!IsFigure(code)) return;
    if (set_ == ModernSet)
        DrawVector(buffer, square, code);
    else
        DrawSheetFigure(buffer, SheetTarget().translated(square.topLeft()), code, light, colour);
}

void PieceArt::DrawCentred(QImage* buffer, QPoint centre, int code) const {
    if (!IsFigure(code)) return;
    if (set_ == ModernSet) {
        DrawVector(buffer, QRect(centre - QPoint(size_ / 2, size_ / 2), QSize(size_, size_)),
                   code);
        return;
    }
    const QSize size = SheetTarget().size();
    const QRect target(centre - QPoint(size.width() / 2, size.height() / 2), size);
    DrawSheetFigure(buffer, target, code, true, 0);
}

void PieceArt::DrawLifted(QImage* buffer, QPoint corner, int code) const {
    if (!IsFigure(code)) return;
    if (set_ == ModernSet)
        DrawVector(buffer, QRect(corner, QSize(size_, size_)), code);
    else
        DrawSheetFigure(buffer, SheetTarget().translated(corner), code, true, 0);
}

// Each pixel repeats the sheet pixel it falls on, with no smoothing, so the figures keep their
// drawn edges. A pixel is background where the light-square and the dark-square copies of the
// figure show their square colours; that is left to the square (colour 0: left alone), so that
// on the classic grey board every pixel is the sheet's own.
void PieceArt::DrawSheetFigure(QImage* buffer, QRect target, int code, bool light,
                               QRgb colour) const {
    const int column = SheetCellWidth * (KindOf(code) - 1);
    const int lightRow = SheetCellHeight * (SideOf(code) == Side1 ? 1 : 0);
    const int darkRow = lightRow + 2 * SheetCellHeight;
    if (!sheet_.rect().contains(QRect(column, darkRow, SheetCellWidth, SheetCellHeight))) return;
    const bool keepBackground = colour == (light ? SheetLight : SheetDark);
    const QRect clipped = target & buffer->rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const int sy = (y - target.y()) * SheetCellHeight / target.height();
        const auto* onLight = reinterpret_cast<const QRgb*>(sheet_.constScanLine(lightRow + sy));
        const auto* onDark = reinterpret_cast<const QRgb*>(sheet_.constScanLine(darkRow + sy));
        auto* line = reinterpret_cast<QRgb*>(buffer->scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const int sx = column + (x - target.x()) * SheetCellWidth / target.width();
            const bool background = onLight[sx] == SheetLight && onDark[sx] == SheetDark;
            if (background && !keepBackground) continue;
            line[x] = (light ? onLight : onDark)[sx];
        }
    }
}

void PieceArt::DrawVector(QImage* buffer, QRect square, int code) const {
    const QImage figure = RenderModernPiece(KindOf(code), SideOf(code), square.width());
    if (figure.isNull()) return;
    QPainter painter(buffer);
    painter.drawImage(square.topLeft(), figure);
}
