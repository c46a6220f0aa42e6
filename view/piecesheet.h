// The two piece sheets embedded in the program.
#pragma once

#include <QImage>

/// Cells 24 x 32: columns pawn, knight, bishop, rook, queen, king; rows side 2 on light,
/// side 1 on light, side 2 on dark, side 1 on dark squares.
constexpr int SheetCellWidth = 24;
constexpr int SheetCellHeight = 32;

/// Sheet 133 (extra) when `pieceSet` is 0, sheet 131 (standard) for any other value, read
/// anew from the program's resources at every call.
QImage LoadPieceSheet(int pieceSet);
