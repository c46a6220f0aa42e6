#pragma once
// The text source of a piece set: a legend of pixel symbols and one pixel map per figure.
//
//   ; a comment
//   key X outline  0 0 0  0 0 0      symbol, name, colour for white figures, for black ones
//   figure pawn                      then the rows of the map, one character a pixel,
//   ..XXXX..                         '.' for the square behind the figure; a blank line ends it
//
// Every figure is drawn once; the white and the black piece differ only in the key's colours.

#include "image.h"

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

struct PixelKey {
    char symbol = '.';
    std::string name;
    Rgb white;
    Rgb black;
};

struct FigureMap {
    std::string kind; ///< pawn, knight, bishop, rook, queen or king
    std::vector<std::string> rows;
    int width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    int height() const { return static_cast<int>(rows.size()); }
};

struct FigureSource {
    std::vector<PixelKey> keys;
    std::vector<FigureMap> figures;
    const PixelKey* key(char symbol) const;
    const FigureMap* figure(const std::string& kind) const;
};

/// The six kinds in the order of the sheet's columns.
const std::vector<std::string>& figureKinds();

/// Largest map that keeps a margin inside the 24 x 32 cell.
inline constexpr int MaxFigureWidth = 20;
inline constexpr int MaxFigureHeight = 27;

/// Reads a source; throws std::runtime_error naming `origin` and the line on any fault: an
/// unknown symbol, ragged rows, a map too large, a kind missing or given twice.
FigureSource parseFigureSource(std::istream& in, const std::string& origin);
FigureSource loadFigureSource(const std::filesystem::path& file);
