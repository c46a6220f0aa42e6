/*
 * Paints the input marks straight into the pixels of a board image. DrawInputMarks takes what to
 * show from the BoardInput and paints in layers, so the carried figure ends up above frames and
 * cursor. DrawFigure finds the figure's outline by comparing two copies of it on the sheet, and so
 * needs no mask. Both images are read as rows of QRgb, so they must hold 32-bit pixels.
 */
#include "view/inputmarks.h"

#include "view/boardpixels.h"
#include "view/piecesheet.h"

namespace {

constexpr QRgb LightSquare = qRgb(192, 192, 192);
constexpr QRgb DarkSquare = qRgb(128, 128, 128);

// Thinner than the classic frames and just inside them, so that a frame on the same square
// still shows around the cursor.
void DrawCursor(QImage* buffer, int file, int rank, int s) {
    // With s = 70, t is 4 and c is 2: the bars lie on pixels 4-5 and 64-65 of the square.
    const int t = s / 16;
    const int c = (t + 1) / 2;
    const QRect inner = QRect(s * file, s * rank, s, s).adjusted(t, t, -t, -t);
    FillRect(buffer, QRect(inner.left(), inner.top(), inner.width(), c), CursorCyan);
    FillRect(buffer, QRect(inner.left(), inner.top(), c, inner.height()), CursorCyan);
    // QRect's bottom() and right() are the last pixel inside, hence the + 1 when stepping back by
    // the bar's thickness.
    FillRect(buffer, QRect(inner.left(), inner.bottom() - c + 1, inner.width(), c), CursorCyan);
    FillRect(buffer, QRect(inner.right() - c + 1, inner.top(), c, inner.height()), CursorCyan);
}

bool IsFigure(int code) {
    return (SideOf(code) == Side1 || SideOf(code) == Side2) && KindOf(code) >= Pawn &&
           KindOf(code) <= King;
}

} // namespace

// A pixel is background where the light-square and the dark-square copies of the figure show
// their square colours.
void DrawFigure(QImage* buffer, QRect target, const QImage& sheet, int code) {
    // One column per kind; the rows run Side2 on light, Side1 on light, then the same two on dark.
    const int column = SheetCellWidth * (KindOf(code) - 1);
    const int lightRow = SheetCellHeight * (SideOf(code) == Side1 ? 1 : 0);
    const int darkRow = lightRow + 2 * SheetCellHeight;
    // The dark cell is the lower of the two, so if it fits in the sheet the light one does too. A
    // null sheet draws nothing.
    if (!sheet.rect().contains(QRect(column, darkRow, SheetCellWidth, SheetCellHeight))) return;
    // Clipping lets a figure hang over the buffer's edge, while the scaling below still counts
    // from the unclipped target.
    const QRect clipped = target & buffer->rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const int sy = (y - target.y()) * SheetCellHeight / target.height();
        const auto* light = reinterpret_cast<const QRgb*>(sheet.constScanLine(lightRow + sy));
        const auto* dark = reinterpret_cast<const QRgb*>(sheet.constScanLine(darkRow + sy));
        auto* line = reinterpret_cast<QRgb*>(buffer->scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const int sx = column + (x - target.x()) * SheetCellWidth / target.width();
            if (light[sx] == LightSquare && dark[sx] == DarkSquare) continue;
            line[x] = light[sx];
        }
    }
}

void DrawInputMarks(QImage* buffer, const BoardInput& input, SquareRef selected, int carriedCode,
                    const QImage& sheet, int s) {
    for (SquareRef square : input.ShownCapturers(selected))
        DrawFrame(buffer, SquareFile(square), SquareRank(square), s, CaptureOrange);
    if (input.cursorShown) DrawCursor(buffer, input.cursorFile, input.cursorRank, s);
    if (input.CarriedSquare(selected) == NoSquare || !IsFigure(carriedCode)) return;
    // A square of 70 pixels gives a figure of 48 x 64.
    const QSize size((s * 24) / 35, (s * 32) / 35);
    const QPoint centre = input.pointer.toPoint();
    DrawFigure(buffer, QRect(centre - QPoint(size.width() / 2, size.height() / 2), size), sheet,
               carriedCode);
}
