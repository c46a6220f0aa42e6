// The board's looks beyond the classic picture: the colour themes, the modern pieces at any
// square size, and the picture drawn at a screen's own pixels.
#include <cmath>

#include <QPainter>

#include "session/gamestate.h"
#include "tests/view/viewfixture.h"
#include "view/boardtheme.h"
#include "view/displaysettings.h"
#include "view/piecesheet.h"

namespace {

// clang-format off
const BoardPicture Empty = {
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};
// clang-format on

// Far enough apart in RGB to tell at a glance; the closest pair of the grey board (orange on
// the dark square) is 180 apart.
constexpr double ClearlyApart = 130;

double Distance(QRgb a, QRgb b) {
    return std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b));
}

struct ThemeCase {
    const char* name;
    int theme;
    QRgb light, dark;
};
void PrintTo(const ThemeCase& c, std::ostream* out) { *out << c.name; }

class ThemeTest : public ViewTest, public testing::WithParamInterface<ThemeCase> {};

TEST_P(ThemeTest, SquaresHaveTheThemesColoursAndEveryFrameStandsOutOnBoth) {
    const ThemeCase& c = GetParam();
    SetBoardTheme(c.theme);
    SetBoard(Empty);
    const QImage picture = Draw();
    EXPECT_EQ(picture.pixel(17, 17), c.light);
    EXPECT_EQ(picture.pixel(35 + 17, 17), c.dark);
    const BoardColours& colours = ColoursOf(c.theme);
    const struct {
        const char* name;
        QRgb colour;
    } frames[] = {{"last move", colours.lastMove}, {"hint", colours.hint},
                  {"selection", colours.selection}, {"target", colours.target},
                  {"capture", colours.capture},     {"cursor", colours.cursor}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.name);
        EXPECT_GE(Distance(frame.colour, c.light), ClearlyApart);
        EXPECT_GE(Distance(frame.colour, c.dark), ClearlyApart);
    }
}

TEST_P(ThemeTest, FramesAndSheetPiecesUseTheThemesColours) {
    const ThemeCase& c = GetParam();
    SetBoardTheme(c.theme);
    ClickSquare(4, 6); // the pawn on a light square, targets on dark and light squares
    const QImage picture = Draw();
    const BoardColours& colours = ColoursOf(c.theme);
    EXPECT_EQ(TopBarColour(picture, 4, 6), colours.selection);
    EXPECT_EQ(TopBarColour(picture, 4, 5), colours.target);
    // Around the king on e1 (a dark square) the square shows its own colour, not the sheet's.
    EXPECT_EQ(picture.pixel(4 * 35 + 3, 7 * 35 + 34), c.dark);
    EXPECT_EQ(picture.pixel(4 * 35 + 34, 7 * 35 + 34), c.dark);
}

INSTANTIATE_TEST_SUITE_P(
    View, ThemeTest,
    testing::Values(ThemeCase{"Grey", GreyTheme, Light, Dark},
                    ThemeCase{"Green", GreenTheme, 0xFFEBECD0, 0xFF739552},
                    ThemeCase{"Brown", BrownTheme, 0xFFF0D9B5, 0xFFB58863},
                    ThemeCase{"Blue", BlueTheme, 0xFFDEE3E6, 0xFF7892AA}),
    [](const testing::TestParamInfo<ThemeCase>& info) { return std::string(info.param.name); });

TEST_F(ViewTest, GreyThemeIsTheClassicBoardPixelForPixel) {
    ClickSquare(4, 6);
    gGameState.LastMoveSquare = 403;
    gGameState.HintMove = {1, 7, 2, 5};
    const QImage classic = Draw();
    SetBoardTheme(BlueTheme);
    ASSERT_NE(Draw(), classic);
    SetBoardTheme(GreyTheme);
    EXPECT_EQ(Draw(), classic);
}

class ModernPieceTest : public ViewTest, public testing::WithParamInterface<int> {};

// The start position: each piece's square shows a figure over its middle, reaching most of the
// square's height, filled light for the player's pieces and dark for the computer's; an empty square
// shows nothing but its colour.
TEST_P(ModernPieceTest, PiecesFillTheirSquaresAndEmptySquaresStayEmpty) {
    const int s = GetParam();
    SetSquareSize(s);
    SetPieceSet(ModernSet);
    const QImage picture = Draw();
    ASSERT_EQ(picture.size(), QSize(8 * s, 8 * s));
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            SCOPED_TRACE(testing::Message() << "square " << file << "," << rank);
            const QRgb colour = (file + rank) % 2 == 0 ? Light : Dark;
            int top = s, bottom = -1, other = 0;
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x) {
                    const QRgb pixel = picture.pixel(s * file + x, s * rank + y);
                    if (pixel == colour) continue;
                    ++other;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            const int code = view->GetBoard().cell[file][rank];
            if (code == 0) {
                EXPECT_EQ(other, 0);
                continue;
            }
            EXPECT_NE(picture.pixel(s * file + s / 2, s * rank + s / 2), colour);
            EXPECT_GT(other, s * s / 5);
            EXPECT_GE(bottom - top, s * 7 / 10);
            // Every figure is filled just above its foot.
            const int fill = qGray(picture.pixel(s * file + s / 2, s * rank + s * 72 / 100));
            if (SideOf(code) == Side2)
                EXPECT_GT(fill, 200);
            else
                EXPECT_LT(fill, 80);
        }
}

INSTANTIATE_TEST_SUITE_P(View, ModernPieceTest, testing::Values(24, 70, 140),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Square" + std::to_string(info.param);
                         });

TEST_F(ViewTest, ModernPiecesAreRenderedAtEachSizeNotScaledFromOne) {
    SetPieceSet(ModernSet);
    SetSquareSize(24);
    const QImage small = Draw().copy(0, 0, 24, 24); // the computer's rook
    SetSquareSize(140);
    const QImage large = Draw().copy(0, 0, 140, 140);
    // A small picture blown up repeats each pixel in a 5 x 5 block or more; a rendering does not.
    const QImage blown = small.scaled(140, 140);
    EXPECT_NE(large, blown);
    int edgeShades = 0; // the anti-aliased outline gives shades between fill and edge
    for (int y = 0; y < 140; ++y)
        if (large.pixel(70, y) != large.pixel(70, std::max(0, y - 1))) ++edgeShades;
    EXPECT_GE(edgeShades, 6);
}

// A screen that scales by 2 gets a picture of twice the pixels: square edges and frame bars
// fall on its own pixels, with no enlarged small picture.
TEST_F(ViewTest, PictureIsDrawnAtTheScreensOwnPixels) {
    SetSquareSize(35);
    gGameState.SelectedSquare = 407;
    QImage screen(560, 560, QImage::Format_RGB32);
    screen.setDevicePixelRatio(2.0);
    screen.fill(Qt::magenta);
    {
        QPainter painter(&screen);
        view->OnDraw(&painter);
    }
    const int s = 70, t = 70 / 16; // 4 screen pixels, where the enlarged 35-pixel board has 2 * 2
    const QRect square(4 * s, 7 * s, s, s);
    EXPECT_EQ(screen.pixel(square.left() + t - 1, square.top() + s / 2), Red);
    EXPECT_NE(screen.pixel(square.left() + t, square.top() + s / 2), Red);
    EXPECT_EQ(screen.pixel(559, 559), Light);
    EXPECT_EQ(screen.pixel(559 - s, 559), Dark);
}

} // namespace
