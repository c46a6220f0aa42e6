/*
 * Picks one of two embedded bitmaps; a failed load gives a null image.
 */
#include "view/piecesheet.h"

#include <QString>

QImage LoadPieceSheet(int pieceSet) {
    return QImage(pieceSet != 0 ? QStringLiteral(":/sheets/pieces_standard.bmp")
                                : QStringLiteral(":/sheets/pieces_extra.bmp"));
}
