/*
 * Converts between pixels and board squares through ScreenSquare, and picks which side is at the
 * bottom.
 */
#include "view/boardorientation.h"

#include "engine/rules/board.h"

namespace {

// Truncation alone would turn -0.5 into index 0, a square on the board, so negatives become -1
// first.
int SquareIndex(double pixel, int s) { return pixel < 0 ? -1 : static_cast<int>(pixel) / s; }

} // namespace

QPoint BoardOrientation::BoardSquareAt(QPointF pixel, int s) const {
    return BoardSquare(SquareIndex(pixel.x(), s), SquareIndex(pixel.y(), s));
}

QPointF BoardOrientation::SquareCentre(int file, int rank, int s) const {
    const QPoint at = ScreenSquare(file, rank);
    return QPointF(s * at.x() + s / 2, s * at.y() + s / 2);
}

BoardOrientation OrientationFor(int playerSide, bool flipped) {
    return {(playerSide == Side1) != flipped};
}
