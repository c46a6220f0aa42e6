// nullmate-sheets SOURCE_DIR OUTPUT_DIR
// Draws the two piece sheets, the icon and the desktop icons from the sources in SOURCE_DIR.
// After editing standard.txt or extra.txt, run it from the top of the tree as
//   build/tools/piecesheets/nullmate-sheets tools/piecesheets res
// and commit the result: the tests check that res/ is exactly what this program draws.

#include "bmpwriter.h"
#include "checkerboard.h"
#include "figuresource.h"
#include "icowriter.h"
#include "pngwriter.h"
#include "sheet.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace fs = std::filesystem;

namespace {

IndexedImage sheetWithin(const IndexedImage& sheet, std::size_t colours, const std::string& name) {
    if (sheet.palette.size() > colours)
        throw std::runtime_error(name + " uses " + std::to_string(sheet.palette.size()) +
                                 " colours, more than " + std::to_string(colours));
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: nullmate-sheets SOURCE_DIR OUTPUT_DIR\n";
        return 2;
    }
    const fs::path sources = argv[1];
    const fs::path out = argv[2];
    try {
        const IndexedImage standard =
            sheetWithin(composeSheet(loadFigureSource(sources / "standard.txt")), 16, "standard");
        writeFile(out / "pieces_standard.bmp", bmpFile(standard, 4));
        const IndexedImage extra =
            sheetWithin(composeSheet(loadFigureSource(sources / "extra.txt")), 256, "extra");
        writeFile(out / "pieces_extra.bmp", bmpFile(extra, 8));

        writeFile(out / "nullmate.ico", icoFile({checkerboard(32), checkerboard(16)}));
        for (int size : {16, 32, 48, 64, 128, 256}) {
            const std::string dir = std::to_string(size) + "x" + std::to_string(size);
            writeFile(out / "icons" / dir / "nullmate.png", pngFile(checkerboard(size)));
        }
    } catch (const std::exception& e) {
        std::cerr << "nullmate-sheets: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
