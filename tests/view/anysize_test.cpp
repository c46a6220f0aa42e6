// The board of any size: the square size a view of each size gets, and clicks and keys that
// land on the right squares at a size no menu offers.
#include <QTest>

#include "session/gamestate.h"
#include "tests/view/viewfixture.h"
#include "view/displaysettings.h"

namespace {

struct FitCase {
    const char* name;
    QSize view;
    int squareSize;
};
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class FitTest : public ViewTest, public testing::WithParamInterface<FitCase> {};

TEST_P(FitTest, SquaresTakeTheLargestSizeAtWhichTheBoardFits) {
    SetAnySize(true);
    view->resize(GetParam().view);
    EXPECT_EQ(GetSquareSize(), GetParam().squareSize);
    EXPECT_EQ(Draw().size(), QSize(8 * GetParam().squareSize, 8 * GetParam().squareSize));
}

INSTANTIATE_TEST_SUITE_P(
    View, FitTest,
    testing::Values(FitCase{"SmallBoardWithItsMargin", QSize(282, 282), 35},
                    FitCase{"ExactlyEightSquares", QSize(400, 400), 50},
                    FitCase{"OnePixelShort", QSize(399, 399), 49},
                    FitCase{"WideWindowTheHeightDecides", QSize(900, 500), 62},
                    FitCase{"TallWindowTheWidthDecides", QSize(300, 1000), 37},
                    FitCase{"LargeScreen", QSize(1122, 1200), 140},
                    FitCase{"JustTheLeast", QSize(192, 192), MinSquareSize},
                    FitCase{"TooSmallKeepsTheLeast", QSize(100, 80), MinSquareSize}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(ViewTest, ClassicSizeIgnoresTheViewsSize) {
    view->resize(700, 700);
    EXPECT_EQ(GetSquareSize(), SmallBoard);
    EXPECT_EQ(view->minimumSizeHint(), QSize(280, 280));
    SetAnySize(true);
    EXPECT_EQ(view->minimumSizeHint(), QSize(8 * MinSquareSize, 8 * MinSquareSize));
}

// 45-pixel squares: each square's first and last pixels belong to it.
TEST_F(ViewTest, ClicksAndTheCursorFindTheirSquaresAtAnySize) {
    SetAnySize(true);
    view->resize(8 * 45 + 3, 8 * 45 + 3);
    ASSERT_EQ(GetSquareSize(), 45);
    ClickPixel(QPoint(4 * 45, 6 * 45 + 44)); // the first column and last row of e2
    EXPECT_EQ(gGameState.SelectedSquare, MakeSquare(4, 6));
    ClickPixel(QPoint(4 * 45 + 44, 5 * 45)); // e3, a target
    EXPECT_EQ(view->GetBoard().cell[4][5], Side2 * 10 + Pawn);
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);

    // The keyboard cursor stays where the last click was and clicks in the middle of its square.
    QTest::keyClick(view.get(), Qt::Key_Left);  // shows it on e3
    QTest::keyClick(view.get(), Qt::Key_Left);  // d3
    QTest::keyClick(view.get(), Qt::Key_Down);  // d2
    QTest::keyClick(view.get(), Qt::Key_Space); // selects the pawn
    EXPECT_EQ(gGameState.SelectedSquare, MakeSquare(3, 6));
    const QImage picture = Draw();
    const int s = 45, t = 45 / 16;
    EXPECT_EQ(picture.pixel(3 * s + s / 2, 6 * s), Red);
    EXPECT_EQ(picture.pixel(3 * s + t, 6 * s + s / 2), Cyan); // the cursor just inside
}

} // namespace
