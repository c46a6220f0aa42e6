// The marks of the board's input: orange frames on the pieces that must capture, the cyan
// keyboard cursor and the carried piece, each drawn only while it has a meaning.
#include <functional>

#include <QTest>

#include "tests/view/viewfixture.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"
#include "view/piecesheet.h"

namespace {

// The pawn on e4 and the bishop on h1 can capture; the knight on b1 cannot.
// clang-format off
const BoardPicture MustCapture = {
    "....k...",
    "........",
    "........",
    "...p....",
    "....P...",
    "........",
    "......p.",
    ".N..K..B",
};
// clang-format on

struct Look {
    int squareSize;
    int pieceSet;
};
void PrintTo(const Look& look, std::ostream* out) {
    *out << look.squareSize << (look.pieceSet ? " standard" : " extra");
}

class InputMarksTest : public ViewTest, public testing::WithParamInterface<Look> {
  protected:
    InputMarksTest() {
        SetSquareSize(GetParam().squareSize);
        SetPieceSet(GetParam().pieceSet);
        view->resize(view->sizeHint() + QSize(4, 4));
    }
    int S() const { return GetParam().squareSize; }
    int T() const { return S() / 16; }
    QRect Square(int file, int rank) const { return QRect(S() * file, S() * rank, S(), S()); }
    // The pixels that show `colour` must be exactly those of `expected`.
    void ExpectColourExactlyOn(const QImage& picture, QRgb colour,
                               const std::function<bool(QPoint)>& expected) const {
        int wrong = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if ((picture.pixel(x, y) == colour) != expected(QPoint(x, y)) && wrong++ < 3)
                    ADD_FAILURE() << "pixel " << x << "," << y;
        EXPECT_EQ(wrong, 0);
    }
    bool InFrameBars(QPoint p, int file, int rank) const {
        return Square(file, rank).contains(p) &&
               !Square(file, rank).adjusted(T(), T(), -T(), -T()).contains(p);
    }
};

const auto Nowhere = [](QPoint) { return false; };

} // namespace

TEST_P(InputMarksTest, TheClassicPictureHasNeitherColour) {
    ClickSquare(4, 6);
    gGameState.LastMoveSquare = 403;
    gGameState.HintMove = {0, 6, 0, 4};
    const QImage start = Draw();
    ExpectColourExactlyOn(start, Orange, Nowhere);
    ExpectColourExactlyOn(start, Cyan, Nowhere);
    ClickSquare(4, 6);
    SetBoard(MustCapture);
    ClickSquare(4, 4); // the piece that must capture, with its target
    ExpectColourExactlyOn(Draw(), Orange, Nowhere);
}

TEST_P(InputMarksTest, OrangeFramesThePiecesThatCanCaptureWhileTheWaitingOneIsSelected) {
    SetBoard(MustCapture);
    ClickSquare(1, 7);
    ExpectColourExactlyOn(Draw(), Orange,
                          [&](QPoint p) { return InFrameBars(p, 4, 4) || InFrameBars(p, 7, 7); });
    EXPECT_EQ(Draw().pixel(Square(1, 7).topLeft()), Red);
    ClickSquare(1, 7);
    ExpectColourExactlyOn(Draw(), Orange, Nowhere);
}

// Thinner than a frame, just inside where a frame would be, so that both show on one square.
TEST_P(InputMarksTest, TheCursorIsAThinCyanFrameInsideTheFrames) {
    ClickSquare(4, 6);
    ExpectColourExactlyOn(Draw(), Cyan, Nowhere);
    QTest::keyClick(view.get(), Qt::Key_Up);
    const int c = (T() + 1) / 2;
    const QImage picture = Draw();
    ExpectColourExactlyOn(picture, Cyan, [&](QPoint p) {
        const QRect outer = Square(4, 6).adjusted(T(), T(), -T(), -T());
        return outer.contains(p) && !outer.adjusted(c, c, -c, -c).contains(p);
    });
    ExpectColourExactlyOn(picture, Red, [&](QPoint p) { return InFrameBars(p, 4, 6); });
}

// The piece leaves its square and shows at the pointer as its figure alone: around the figure
// the board beneath stays visible, not the square colour of the sheet's cell.
TEST_P(InputMarksTest, TheCarriedPieceIsItsFigureAtThePointer) {
    const QPoint pointer(S() * 3 + S() / 3, S() * 4 + S() / 2); // across two squares' edge
    QTest::mousePress(view.get(), Qt::LeftButton, {}, Square(4, 6).center());
    QTest::mouseMove(view.get(), pointer);
    const QImage carried = Draw();
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, pointer);
    ASSERT_EQ(gGameState.SelectedSquare, 406) << "the drop on no target keeps the selection";
    view->GetBoard().cell[4][6] = 0;
    const QImage without = Draw();

    const QImage sheet = LoadPieceSheet(GetParam().pieceSet).convertToFormat(QImage::Format_RGB32);
    const QSize size(S() * 24 / 35, S() * 32 / 35);
    const QRect figure(pointer - QPoint(size.width() / 2, size.height() / 2), size);
    int figurePixels = 0;
    for (int y = 0; y < carried.height(); ++y)
        for (int x = 0; x < carried.width(); ++x) {
            if (carried.pixel(x, y) == without.pixel(x, y)) continue;
            ASSERT_TRUE(figure.contains(x, y)) << x << "," << y;
            // The white pawn of the light-square row, whose background is left out.
            const QRgb source = sheet.pixel((x - figure.x()) * 24 / size.width(),
                                            (y - figure.y()) * 32 / size.height());
            ASSERT_EQ(carried.pixel(x, y), source) << x << "," << y;
            ASSERT_NE(source, Light) << x << "," << y;
            ++figurePixels;
        }
    EXPECT_GT(figurePixels, size.width() * size.height() / 5);
}

INSTANTIATE_TEST_SUITE_P(View, InputMarksTest,
                         testing::Values(Look{SmallBoard, StandardSet},
                                         Look{MediumBoard, StandardSet},
                                         Look{LargeBoard, StandardSet}, Look{SmallBoard, ExtraSet},
                                         Look{LargeBoard, ExtraSet}),
                         [](const testing::TestParamInfo<Look>& info) {
                             return std::to_string(info.param.squareSize) +
                                    (info.param.pieceSet ? "Standard" : "Extra");
                         });
