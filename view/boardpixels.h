// Pixel work on the board's off-screen picture: solid fills, frames and piece cells.
#pragma once

#include <QImage>
#include <QRect>

/// Fills `rect` with `colour`, clipped to the buffer.
void FillRect(QImage* buffer, QRect rect, QRgb colour);

/// Copies `source` of the sheet onto `target` by repeating pixels, clipped to the buffer.
void StretchCell(QImage* buffer, QRect target, const QImage& sheet, QRect source);

/// Four bars of thickness S/16 along the inside of the square's edges: top, left, bottom, right.
void DrawFrame(QImage* buffer, int file, int rank, int s, QRgb colour);
