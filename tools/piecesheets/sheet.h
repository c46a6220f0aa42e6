#pragma once
// A piece sheet: 6 columns (pawn .. king) by 4 rows of 24 x 32 cells, on the square colours.

#include "figuresource.h"
#include "image.h"

inline constexpr int CellWidth = 24;
inline constexpr int CellHeight = 32;
inline constexpr int SheetWidth = 144;
inline constexpr int SheetHeight = 130;
inline constexpr Rgb LightSquare{192, 192, 192};
inline constexpr Rgb DarkSquare{128, 128, 128};

/// Rows 0 and 2 hold the white figures, rows 1 and 3 the black ones; rows 0 and 1 stand on the
/// light colour, rows 2 and 3 and the pixel rows from y = 128 on are the dark colour. Palette:
/// light, dark, then the key colours in order of first use. Each figure stands with its last
/// map row on y = 29 of its cell, centred a little left of the cell's middle, because the board
/// shows the cell shifted right within the square.
IndexedImage composeSheet(const FigureSource& source);
