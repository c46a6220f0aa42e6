#include "view/inputmarks.h"

#include "view/boardpixels.h"

namespace {

// Thinner than the classic frames and just inside them, so that a frame on the same square
// still shows around the cursor. At the picture's square (column, row).
void DrawCursor(QImage* buffer, int column, int row, int s, QRgb colour) {
    const int t = s / 16;
    const int c = (t + 1) / 2;
    const QRect inner = QRect(s * column, s * row, s, s).adjusted(t, t, -t, -t);
    FillRect(buffer, QRect(inner.left(), inner.top(), inner.width(), c), colour);
    FillRect(buffer, QRect(inner.left(), inner.top(), c, inner.height()), colour);
    FillRect(buffer, QRect(inner.left(), inner.bottom() - c + 1, inner.width(), c), colour);
    FillRect(buffer, QRect(inner.right() - c + 1, inner.top(), c, inner.height()), colour);
}

} // namespace

void DrawInputMarks(QImage* buffer, const BoardInput& input, BoardOrientation turn,
                    SquareRef selected, int carriedCode, const PieceArt& art,
                    const BoardColours& colours, int s) {
    for (SquareRef square : input.ShownCapturers(selected)) {
        const QPoint at = turn.ScreenSquare(SquareFile(square), SquareRank(square));
        DrawFrame(buffer, at.x(), at.y(), s, colours.capture);
    }
    if (input.cursorShown) {
        const QPoint at = turn.ScreenSquare(input.cursorFile, input.cursorRank);
        DrawCursor(buffer, at.x(), at.y(), s, colours.cursor);
    }
    if (input.CarriedSquare(selected) == NoSquare) return;
    art.DrawCentred(buffer, input.pointer.toPoint(), carriedCode);
}
