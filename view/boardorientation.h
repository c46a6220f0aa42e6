// Which way up the board is shown, and the one mapping between the board's squares and the
// squares of the picture that the drawing, the clicks, the drag and the keyboard cursor all use.
#pragma once

#include <QPoint>
#include <QPointF>

struct BoardOrientation {
    /// Black at the bottom: files h to a from the left, ranks 1 to 8 from the top.
    bool turned = false;

    /// The picture's square (column, row from the top left) that shows board square
    /// (file, rank). Turning is its own inverse, so the same call maps a picture's square back
    /// to the board's; an index off the board stays off it.
    QPoint ScreenSquare(int file, int rank) const {
        return turned ? QPoint(7 - file, 7 - rank) : QPoint(file, rank);
    }
    QPoint BoardSquare(int column, int row) const { return ScreenSquare(column, row); }

    /// The board square (file, rank) under a pixel of a board of `s`-pixel squares. A pixel
    /// is truncated, never rounded, so that the last screen pixel of a square at a fractional
    /// scale stays in it; one left of or above the board is off it.
    QPoint BoardSquareAt(QPointF pixel, int s) const;
    /// The pixel in the middle of board square (file, rank).
    QPointF SquareCentre(int file, int rank, int s) const;
};

/// The player's side at the bottom, unless the picture is flipped.
BoardOrientation OrientationFor(int playerSide, bool flipped);
