// The picture: squares, pieces copied from the sheets, and the frames, at all three sizes.
#include <QPainter>

#include "tests/view/viewfixture.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"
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

} // namespace

// One piece alone on an empty board, with the sheet cell it must come from and the rectangle it
// must fill. In these cases the tens of the code give the side and the units the column: code 25
// reads from x = (5 - 1) * 24 = 96. The sheet row depends on both the side and the square's
// colour.
struct PiecePlacement {
    const char* name;
    int squareSize;
    int code, file, rank;
    QRgb square;
    int sourceX, sourceY;
    // In board pixels, not relative to the square: on the medium board file 3 starts at 3 * 52 =
    // 156, and the piece 10 further in, at 166.
    QRect destination;
};
// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PiecePlacement; without it a failing case is printed as raw bytes.
void PrintTo(const PiecePlacement& c, std::ostream* out) { *out << c.name; }

class PiecePlacementTest : public ViewTest, public testing::WithParamInterface<PiecePlacement> {};

// Each destination pixel shows the sheet pixel it falls on, with no smoothing; around the
// piece the square shows its own colour.
TEST_P(PiecePlacementTest, CopiesTheSheetCellIntoItsRectangle) {
    const PiecePlacement& p = GetParam();
    SetSquareSize(p.squareSize);
    SetBoard(Empty);
    view->GetBoard().cell[p.file][p.rank] = static_cast<PieceCode>(p.code);
    const QImage picture = Draw();
    const QImage sheet = LoadPieceSheet(StandardSet).convertToFormat(QImage::Format_RGB32);
    // Six columns of 24 and four rows of 32, with 2 pixel rows over.
    ASSERT_EQ(sheet.size(), QSize(144, 130));
    const QRect& d = p.destination;
    // Integer division picks the source pixel: at width 35, x = 34 reads column 34 * 24 / 35 = 23,
    // the last of the cell, so the sampling never runs into the next piece.
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            ASSERT_EQ(picture.pixel(d.x() + x, d.y() + y),
                      sheet.pixel(p.sourceX + x * 24 / d.width(), p.sourceY + y * 32 / d.height()))
                << x << "," << y;
    const int s = p.squareSize;
    const QRect square(s * p.file, s * p.rank, s, s);
    // QRect's right() and bottom() are the last pixels inside, hence the <= in both loops.
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (!d.contains(x, y)) {
                ASSERT_EQ(picture.pixel(x, y), p.square) << x << "," << y;
            }
}

INSTANTIATE_TEST_SUITE_P(
    View, PiecePlacementTest,
    testing::Values(
        PiecePlacement{"Side1RookSmall", 35, 14, 0, 0, Light, 72, 32, QRect(7, 0, 24, 32)},
        PiecePlacement{"Side2QueenMedium", 52, 25, 3, 7, Light, 96, 0, QRect(166, 364, 35, 47)},
        PiecePlacement{"Side2KnightLarge", 70, 22, 6, 7, Dark, 24, 64, QRect(434, 490, 48, 64)},
        PiecePlacement{"Side1KingOnDarkSmall", 35, 16, 7, 0, Dark, 120, 96, QRect(252, 0, 24, 32)}),
    [](const testing::TestParamInfo<PiecePlacement>& info) {
        // Googletest needs these names to be unique and made of letters, digits and underscores.
        return std::string(info.param.name);
    });

TEST_F(ViewTest, LargeBoardDoublesEveryPixel) {
    SetSquareSize(LargeBoard);
    SetBoard(Empty);
    view->GetBoard().cell[1][0] = 23; // side-2 bishop on a dark square
    const QImage picture = Draw();
    const QImage sheet = LoadPieceSheet(StandardSet).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
            // File 1 starts at 70 and the piece 14 pixels in, so sheet column 48 + 23 lands on
            // picture columns 130 and 131.
            const QRgb source = sheet.pixel(48 + x, 64 + y);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(picture.pixel(70 + 14 + 2 * x + dx, 2 * y + dy), source);
        }
}

TEST_F(ViewTest, SquaresAlternateFromALightTopLeft) {
    SetBoard(Empty);
    view->GetBoard().cell[2][2] = 7;  // no piece code: the plain square
    view->GetBoard().cell[3][3] = 30; // nor this
    const QImage picture = Draw();
    ASSERT_EQ(picture.size(), QSize(280, 280));
    // The first, middle and last pixels of each square are sampled, so a grid off by one pixel
    // would show a neighbour's colour. The squares with the unknown codes, (2,2) and (3,3), have
    // even sums and must be light.
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            for (QPoint inside : {QPoint(0, 0), QPoint(17, 17), QPoint(34, 34)})
                ASSERT_EQ(picture.pixel(35 * f + inside.x(), 35 * r + inside.y()),
                          (f + r) % 2 == 0 ? Light : Dark)
                    << f << "," << r;
}

TEST_F(ViewTest, PieceSetChoosesTheSheet) {
    // The side-1 rook on file 0, rank 0, copied 1:1 on the small board.
    const QRect rookCell(72, 32, 24, 32);
    const QImage standard = LoadPieceSheet(StandardSet).convertToFormat(QImage::Format_RGB32);
    const QImage extra = LoadPieceSheet(ExtraSet).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(standard.isNull());
    ASSERT_FALSE(extra.isNull());
    // If the two rooks looked alike, the cases below would pass whichever sheet was drawn.
    ASSERT_NE(standard.copy(rookCell), extra.copy(rookCell));
    // Set 2 must give the standard sheet. It follows the extra set, so a setter that just kept the
    // previous choice would fail here.
    const struct {
        int set;
        const QImage& sheet;
    } cases[] = {{StandardSet, standard}, {ExtraSet, extra}, {2, standard}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        SetPieceSet(c.set);
        EXPECT_EQ(Draw().copy(7, 0, 24, 32), c.sheet.copy(rookCell));
    }
}

TEST_F(ViewTest, FrameBarsLieAlongTheInsideOfTheSquare) {
    // The thickness is the square size divided by 16, rounded down: 52 / 16 gives 3.
    const struct { int squareSize, thickness; } sizes[] = {{35, 2}, {52, 3}, {70, 4}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.squareSize);
        SetSquareSize(size.squareSize);
        ClickSquare(4, 7);
        ASSERT_EQ(gGameState.SelectedSquare, 407);
        const QImage picture = Draw();
        const int s = size.squareSize, t = size.thickness;
        const QRect square(4 * s, 7 * s, s, s);
        const QRect inner = square.adjusted(t, t, -t, -t);
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                if (!inner.contains(x, y)) {
                    ASSERT_EQ(picture.pixel(x, y), Red) << x << "," << y;
                }
        // Just inside the bars the square and its king show again.
        EXPECT_NE(picture.pixel(inner.left(), inner.bottom()), Red);
        EXPECT_NE(picture.pixel(inner.right(), inner.top() + s / 2), Red);
        // Without this the click of the next round would cancel the selection instead of making
        // it.
        ClickSquare(4, 7); // cancels
    }
}

TEST_F(ViewTest, SmallBoardRedFrameHasTheExpectedBars) {
    // File 4 times 100 plus rank 7: the square covers x 140 to 174 and y 245 to 279, and with bars
    // 2 pixels thick its inside starts at (142, 247).
    gGameState.SelectedSquare = 407;
    const QImage picture = Draw();
    EXPECT_EQ(picture.pixel(140, 245), Red);
    EXPECT_EQ(picture.pixel(174, 246), Red); // top bar, last pixel
    EXPECT_EQ(picture.pixel(141, 279), Red); // left bar, bottom
    EXPECT_EQ(picture.pixel(173, 278), Red); // right and bottom bars
    EXPECT_NE(picture.pixel(142, 247), Red); // inside
    EXPECT_NE(picture.pixel(139, 245), Red); // the square to the left
}

TEST_F(ViewTest, LaterFramesCoverEarlierOnes) {
    ClickSquare(4, 6); // targets (4,5) and (4,4)
    gGameState.LastMoveSquare = 405;
    // The hint starts on the selected square, so two frames compete there; it is only drawn, so it
    // needn't be a legal move.
    gGameState.HintMove = {4, 6, 0, 0};
    const QImage picture = Draw();
    EXPECT_EQ(TopBarColour(picture, 4, 5), Yellow); // over blue
    EXPECT_EQ(TopBarColour(picture, 4, 6), Red);    // over green
    EXPECT_EQ(TopBarColour(picture, 0, 0), Green);  // the hint's other square
}

TEST_F(ViewTest, TargetsAreDrawnOnlyWithASelection) {
    ClickSquare(4, 6);
    ClickSquare(4, 6); // cancels; the targets stay in the list
    // With an empty list the checks below would pass without showing that the selection matters.
    ASSERT_GT(gGameState.TargetCount, 0);
    const QImage picture = Draw();
    EXPECT_EQ(TopBarColour(picture, 4, 5), Dark);
    EXPECT_EQ(TopBarColour(picture, 4, 6), Light);
}

TEST_F(ViewTest, WidgetShowsThePictureAndItsMarginBeyond) {
    SetSquareSize(MediumBoard);
    // Four pixels more each way than the 8 * 52 = 416 of the board, which leaves a strip for the
    // check at x = 417.
    view->resize(view->sizeHint() + QSize(4, 4));
    EXPECT_EQ(view->sizeHint(), QSize(416, 416));
    ClickSquare(4, 6);
    // QImage's comparison takes the format into account, so the grabbed image is converted before
    // it is compared with the drawn one.
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = Draw();
    EXPECT_EQ(shown.copy(0, 0, 416, 416), drawn);
    EXPECT_EQ(shown.pixel(417, 100), view->palette().window().color().rgb());
}
