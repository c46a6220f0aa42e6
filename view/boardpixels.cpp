/*
 * Draws straight into the scan lines of a QImage, reading and writing each pixel as a 32-bit QRgb,
 * so the images need a 32-bit format. Drawing is clipped to the buffer, and DrawFrame builds on
 * FillRect.
 */
#include "view/boardpixels.h"

void FillRect(QImage* buffer, QRect rect, QRgb colour) {
    rect &= buffer->rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(buffer->scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            line[x] = colour;
    }
}

// No smoothing, so the cell's background stays exactly the square's colour.
void StretchCell(QImage* buffer, QRect target, const QImage& sheet, QRect source) {
    if (!sheet.rect().contains(source)) return;
    const QRect clipped = target & buffer->rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        // Offsets count from the unclipped target, so a cell cut off at the edge keeps its scale:
        // with 32 source rows on 64 target rows, target row 10 reads source row 5.
        const int sy = source.y() + (y - target.y()) * source.height() / target.height();
        const auto* from = reinterpret_cast<const QRgb*>(sheet.constScanLine(sy));
        auto* line = reinterpret_cast<QRgb*>(buffer->scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            line[x] = from[source.x() + (x - target.x()) * source.width() / target.width()];
    }
}

void DrawFrame(QImage* buffer, int file, int rank, int s, QRgb colour) {
    // Integer division: squares under 16 pixels get no frame.
    const int t = s / 16;
    FillRect(buffer, QRect(s * file, s * rank, s, t), colour);
    FillRect(buffer, QRect(s * file, s * rank, t, s), colour);
    FillRect(buffer, QRect(s * file, s * (rank + 1) - t, s, t), colour);
    FillRect(buffer, QRect(s * (file + 1) - t, s * rank, t, s), colour);
}
