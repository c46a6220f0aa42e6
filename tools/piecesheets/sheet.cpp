#include "sheet.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int FootRow = 29;
// Centre of a figure in cell pixels, times two: x = 10.5 is the middle of the square when the
// board shows the cell at S/5 from the square's left edge, 24/35 of the square wide.
constexpr int DoubleCentre = 21;

std::uint8_t paletteIndex(std::vector<Rgb>& palette, Rgb colour) {
    auto it = std::find(palette.begin(), palette.end(), colour);
    if (it != palette.end()) return static_cast<std::uint8_t>(it - palette.begin());
    if (palette.size() == 256) throw std::runtime_error("more than 256 colours");
    palette.push_back(colour);
    return static_cast<std::uint8_t>(palette.size() - 1);
}

} // namespace

IndexedImage composeSheet(const FigureSource& source) {
    IndexedImage sheet(SheetWidth, SheetHeight, {LightSquare, DarkSquare});
    for (int y = 0; y < SheetHeight; ++y)
        for (int x = 0; x < SheetWidth; ++x)
            sheet.at(x, y) = y < 2 * CellHeight ? 0 : 1;

    const auto& kinds = figureKinds();
    for (int row = 0; row < 4; ++row) {
        const bool black = row % 2 == 1;
        for (int column = 0; column < static_cast<int>(kinds.size()); ++column) {
            const FigureMap& map = *source.figure(kinds[column]);
            const int left = column * CellWidth + (DoubleCentre + 1 - map.width()) / 2;
            const int top = row * CellHeight + FootRow + 1 - map.height();
            for (int my = 0; my < map.height(); ++my)
                for (int mx = 0; mx < map.width(); ++mx) {
                    const char symbol = map.rows[my][mx];
                    if (symbol == '.') continue;
                    const PixelKey& key = *source.key(symbol);
                    sheet.at(left + mx, top + my) =
                        paletteIndex(sheet.palette, black ? key.black : key.white);
                }
        }
    }
    return sheet;
}
