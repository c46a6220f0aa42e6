// The artwork in res/ is exactly what nullmate-sheets draws from its text sources, and the
// sheets have the layout, colours and backgrounds the board drawing relies on.

#include "bitmapreader.h"
#include "figuresource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path Res = NULLMATE_RES_DIR;
const Colour Light{192, 192, 192};
const Colour Dark{128, 128, 128};
const Colour Black{0, 0, 0};
const Colour White{255, 255, 255};

// Paths relative to both the generator's output directory and Res, so one entry names the two
// files to compare.
const char* const ArtFiles[] = {
    "pieces_standard.bmp",      "pieces_extra.bmp",           "nullmate.ico",
    "icons/16x16/nullmate.png", "icons/32x32/nullmate.png",   "icons/48x48/nullmate.png",
    "icons/64x64/nullmate.png", "icons/128x128/nullmate.png", "icons/256x256/nullmate.png",
};

// A directory that lives as long as the object. The destructor also runs when an ASSERT leaves the
// test early, so a failed run is cleaned up too. The random number in the name keeps runs at the
// same time apart.
class TempDir {
  public:
    TempDir() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("nullmate-sheets-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

TEST(PieceSheetGenerator, ReproducesTheCommittedFilesByteForByte) {
    TempDir out;
    const std::string command = std::string("\"") + NULLMATE_SHEETS_EXE + "\" \"" +
                                NULLMATE_SHEETS_SOURCES + "\" \"" + out.path().string() + "\"";
    // A non-zero exit status ends the test here, before any file is compared.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* file : ArtFiles) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(fs::exists(out.path() / file));
        // Comparing inside EXPECT_TRUE makes a mismatch print just the message below, not the
        // contents of two byte vectors.
        EXPECT_TRUE(readBytes(out.path() / file) == readBytes(Res / file))
            << "res/" << file << " is not what the generator draws; run nullmate-sheets";
    }
}

// One sheet and what is expected of it. The file is relative to Res, whiteBody must occur in the
// even rows of cells and blackBody in the odd ones.
struct SheetCase {
    const char* name;
    const char* file;
    int bitsPerPixel;
    Colour whiteBody;
    Colour blackBody;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class CommittedSheet : public testing::TestWithParam<SheetCase> {
  protected:
    // Runs before each test, so every test decodes its own copy of the sheet; an exception from
    // the reader fails the test before its body starts.
    void SetUp() override { sheet = decodeBmp(readBytes(Res / GetParam().file)); }
    DecodedBitmap sheet;
    static Colour background(int row) { return row < 2 ? Light : Dark; }
};

// 144 is six columns of 24 pixels, and 130 is four rows of 32 plus two lines below them. The
// palette must be full: 16 entries at 4 bits, 256 at 8.
TEST_P(CommittedSheet, HasTheSizeDepthAndPaletteOfItsResource) {
    EXPECT_EQ(sheet.width, 144);
    EXPECT_EQ(sheet.height, 130);
    EXPECT_EQ(sheet.bitsPerPixel, GetParam().bitsPerPixel);
    EXPECT_EQ(sheet.palette.size(), std::size_t{1} << GetParam().bitsPerPixel);
}

TEST_P(CommittedSheet, RowsFromY128AreDarkGrey) {
    for (int y = 128; y < 130; ++y)
        for (int x = 0; x < 144; ++x)
            ASSERT_EQ(sheet.at(x, y), Dark) << x << "," << y;
}

// A figure uses neither square colour, so "not the background" means "part of the figure":
// then the light and the dark cell of one figure must agree on every figure pixel, and every
// other pixel must be exactly its square's colour.
TEST_P(CommittedSheet, EachFigureStandsOnExactlyItsSquareColourInBothRows) {
    // Cell rows 0 and 1 hold the two sides on light squares, rows 2 and 3 the same sides on dark
    // ones. Side 1, column 2 therefore compares the cell at (48, 32) with the one at (48, 96).
    for (int side = 0; side < 2; ++side)
        for (int column = 0; column < 6; ++column) {
            SCOPED_TRACE("side " + std::to_string(side) + " column " + std::to_string(column));
            int figurePixels = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 24; ++x) {
                    const Colour onLight = sheet.at(24 * column + x, 32 * side + y);
                    const Colour onDark = sheet.at(24 * column + x, 32 * (side + 2) + y);
                    if (onLight == Light) {
                        ASSERT_EQ(onDark, Dark) << x << "," << y;
                        continue;
                    }
                    // Dark on a light square would be neither background nor a figure colour, and
                    // would vanish on the dark square.
                    ASSERT_NE(onLight, Dark) << x << "," << y;
                    ASSERT_EQ(onLight, onDark) << x << "," << y;
                    ++figurePixels;
                    // A margin inside the cell; the feet end above its two last rows.
                    ASSERT_TRUE(x >= 1 && x <= 22 && y >= 2 && y <= 29) << x << "," << y;
                }
            // An empty cell would pass every pixel check above, so a minimum out of the cell's 768
            // pixels is required.
            EXPECT_GT(figurePixels, 100);
        }
}

TEST_P(CommittedSheet, WhiteAndBlackFiguresHaveTheirBodyColourAndBlackOutlines) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 6; ++column) {
            // Collects the distinct colours of one cell, background included. Colour has no
            // ordering, so a tuple stands in as the set's element. The checks ask only that body
            // and outline colours occur, not where or how often.
            std::set<std::tuple<int, int, int>> colours;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 24; ++x) {
                    const Colour c = sheet.at(24 * column + x, 32 * row + y);
                    colours.insert({c.r, c.g, c.b});
                }
            const Colour body = row % 2 == 0 ? GetParam().whiteBody : GetParam().blackBody;
            EXPECT_TRUE(colours.count({body.r, body.g, body.b}))
                << "row " << row << " col " << column;
            EXPECT_TRUE(colours.count({0, 0, 0})) << "row " << row << " col " << column;
        }
}

// The lambda turns each case's name into the test name's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sheets, CommittedSheet,
    testing::Values(SheetCase{"standard", "pieces_standard.bmp", 4, White, Colour{32, 32, 32}},
                    SheetCase{"extra", "pieces_extra.bmp", 8, Colour{255, 251, 240},
                              Colour{64, 64, 64}}),
    [](const testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

TEST(CommittedIcon, HoldsA32And16PixelCheckerboardWithWhiteTopLeft) {
    const std::vector<DecodedBitmap> images = decodeIco(readBytes(Res / "nullmate.ico"));
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].width, 32);
    EXPECT_EQ(images[1].width, 16);
    for (const DecodedBitmap& image : images) {
        SCOPED_TRACE(image.width);
        EXPECT_EQ(image.height, image.width);
        EXPECT_EQ(image.bitsPerPixel, 4);
        EXPECT_EQ(image.palette.size(), 16u);
        // The board is four squares across, 8 pixels each at width 32 and 4 at width 16. At width
        // 32, pixel (8, 0) gives 1 + 0, which is odd and so black, while (8, 8) gives 2 and is
        // white.
        const int square = image.width / 4;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                ASSERT_EQ(image.at(x, y), (x / square + y / square) % 2 == 0 ? White : Black)
                    << x << "," << y;
    }
}

// A source whose pawn has the given rows and whose other figures are a 2 x 2 block.
std::string validSource(const std::string& pawnRows) {
    // X is the one symbol given a key, so pawn rows may use X and the dot; the q in the
    // UnknownSymbol case has no key. The rows must end in a newline themselves, as the one added
    // after them makes the blank line between figures.
    std::string text = "key X outline 0 0 0 0 0 0\n";
    for (const std::string& kind : figureKinds())
        text +=
            "figure " + kind + "\n" + (kind == "pawn" ? pawnRows : std::string("XX\nXX\n")) + "\n";
    return text;
}

std::string rows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += row + "\n";
    return text;
}

TEST(FigureSource, ReadsKeysAndMaps) {
    std::istringstream in("; comment\n" + validSource(".X\nXX\n"));
    const FigureSource source = parseFigureSource(in, "test");
    ASSERT_NE(source.key('X'), nullptr);
    EXPECT_EQ(source.figure("pawn")->rows, (std::vector<std::string>{".X", "XX"}));
    EXPECT_EQ(source.figures.size(), 6u);

    // A figure of exactly the maximum width and height must still be accepted; the TooWide and
    // TooTall cases cover the other side of the limits.
    std::istringstream largest(
        validSource(rows(MaxFigureHeight, std::string(MaxFigureWidth, 'X'))));
    EXPECT_EQ(parseFigureSource(largest, "test").figure("pawn")->height(), MaxFigureHeight);
}

struct BadSource {
    const char* name;
    std::string text;
};

void PrintTo(const BadSource& c, std::ostream* os) { *os << c.name; }

class FigureSourceFault : public testing::TestWithParam<BadSource> {};

// The exception must be a std::runtime_error or derived from it; another type fails the test as
// well.
TEST_P(FigureSourceFault, IsRefused) {
    std::istringstream in(GetParam().text);
    EXPECT_THROW(parseFigureSource(in, "test"), std::runtime_error);
}

// KindTwice adds a second king to a source that already has every kind, and ColourOutOfRange uses
// 256, one more than a colour byte can hold.
INSTANTIATE_TEST_SUITE_P(
    Faults, FigureSourceFault,
    testing::Values(BadSource{"UnknownSymbol", validSource("Xq\nXX\n")},
                    BadSource{"RaggedRows", validSource("XXX\nXX\n")},
                    BadSource{"TooWide", validSource(rows(2, std::string(21, 'X')))},
                    BadSource{"TooTall", validSource(rows(28, "XX"))},
                    BadSource{"KindMissing", "key X o 0 0 0 0 0 0\nfigure pawn\nX\n"},
                    BadSource{"KindTwice", validSource("XX\n") + "figure king\nX\n"},
                    BadSource{"ColourOutOfRange", "key X o 0 0 256 0 0 0\n"},
                    BadSource{"UnknownWord", "colour X 0 0 0\n"}),
    [](const testing::TestParamInfo<BadSource>& info) { return info.param.name; });

} // namespace
