// The figures of the chosen piece set at one square size: the bitmap sheets stretched pixel by
// pixel, or the vector pieces rendered for that size and kept for the next picture.
#pragma once

#include <QImage>
#include <QRect>

#include "engine/rules/board.h"

class PieceArt {
  public:
    /// The set `pieceSet` (a value of displaysettings.h) for squares of `squareSize` pixels.
    PieceArt(int pieceSet, int squareSize);

    /// Whether `code` is a piece this art draws: a pawn to a king of either side.
    static bool IsFigure(int code);
    /// Draws the figure of `code` on the square `square`, which already shows `colour`, the
    /// board's light or dark colour.
    void DrawOnSquare(QImage* buffer, QRect square, int code, bool light, QRgb colour) const;
    /// Draws the figure alone, centred on `centre`.
    void DrawCentred(QImage* buffer, QPoint centre, int code) const;
    /// Draws the figure alone where it stands on a square whose top left is `corner`, which
    /// need not be a square's own (a gliding piece).
    void DrawLifted(QImage* buffer, QPoint corner, int code) const;

  private:
    // Where a sheet figure goes on a square at the origin, as the classic picture has it.
    QRect SheetTarget() const;
    void DrawSheetFigure(QImage* buffer, QRect target, int code, bool light, QRgb colour) const;
    void DrawVector(QImage* buffer, QRect square, int code) const;

    int set_;
    int size_;
    QImage sheet_;
};
