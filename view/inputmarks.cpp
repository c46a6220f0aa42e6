#include "view/inputmarks.h"

#include "view/boardpixels.h"

namespace {

// Thinner than the classic frames and just inside them, so that a frame on the same square
// still shows around the cursor.
void DrawCursor(QImage* buffer, int file, int rank, int s, QRgb colour) {
    const int t = s / 16;
    const int c = (t + 1) / 2;
    const QRect inner = QRect(s * file, s * rank, s, s).adjusted(t, t, -t, -t);
    FillRect(buffer, QRect(inner.left(), inner.top(), inner.width(), c), colour);
    FillRect(buffer, QRect(inner.left(), inner.top(), c, inner.height()), colour);
    FillRect(buffer, QRect(inner.left(), inner.bottom() - c + 1, inner.width(), c), colour);
    FillRect(buffer, QRect(inner.right() - c + 1, inner.top(), c, inner.height()), colour);
}

} // namespace

void DrawInputMarks(QImage* buffer, const BoardInput& input, SquareRef selected, int carriedCode,
                    const PieceArt& art, const BoardColours& colours, int s) {
    for (SquareRef square : input.ShownCapturers(selected))
        DrawFrame(buffer, SquareFile(square), SquareRank(square), s, colours.capture);
    if (input.cursorShown) DrawCursor(buffer, input.cursorFile, input.cursorRank, s, colours.cursor);
    if (input.CarriedSquare(selected) == NoSquare) return;
    art.DrawCentred(buffer, input.pointer.toPoint(), carriedCode);
}
