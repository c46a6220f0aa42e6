// The window with a board of any size, the modern set and the board colours in the menus.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "view/clockpanel.h"
#include "view/displaysettings.h"
#include "view/movelistpanel.h"

namespace {

using AnySizeTest = ShellTest;

// The edge lies on both sides of the board, so the sizes below add it twice in each direction. A
// window that fits squares of 80 exactly is 640 + 2 * Edge wide, and as high as that plus the menu
// bar.
constexpr int Edge = CMainFrame::ClientEdge;

// A widget whose smallest and largest sizes are equal cannot be resized by the user, which is how
// the classic sizes hold the window.
bool IsFixed(const CMainFrame& frame) { return frame.minimumSize() == frame.maximumSize(); }

TEST_F(AnySizeTest, BoardFillsTheResizedWindowAndAClassicSizeFixesItAgain) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.FindMenuItem(ID_OPTIONS_MEDIUMBOARD)->trigger();
    frame.FindMenuItem(ID_OPTIONS_ANYSIZE)->trigger();
    EXPECT_TRUE(IsAnySize());
    EXPECT_FALSE(IsFixed(frame));
    EXPECT_EQ(GetSquareSize(), MediumBoard) << "the squares keep their size until a resize";
    EXPECT_TRUE(frame.FindMenuItem(ID_OPTIONS_ANYSIZE)->isChecked());
    EXPECT_FALSE(frame.FindMenuItem(ID_OPTIONS_MEDIUMBOARD)->isChecked());

    const int bar = frame.menuBar()->height();
    // The square size is the smaller of what width and height allow, rounded down to whole pixels.
    // In the second case the width has room to spare and the height leaves 367 pixels, so 367 / 8
    // gives 45 with 7 left over. In the third the width decides: 493 / 8 gives 61 with 5 left
    // over. The last window is too small for a board, so the lower limit applies.
    const struct {
        QSize window;
        int squareSize;
    } cases[] = {{QSize(8 * 80 + 2 * Edge, bar + 8 * 80 + 2 * Edge), 80},
                 {QSize(1000, bar + 8 * 45 + 2 * Edge + 7), 45},
                 {QSize(8 * 61 + 2 * Edge + 5, 900), 61},
                 {QSize(50, 50), MinSquareSize}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.squareSize);
        frame.resize(c.window);
        // The new square size is worked out when the window handles its resize, so pending events
        // are processed before it is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(GetSquareSize(), c.squareSize);
        // The view must hold all eight squares even when the requested window was too small for
        // them, as in the 50 by 50 case.
        EXPECT_GE(frame.GetActiveView()->width(), 8 * c.squareSize);
    }

    frame.FindMenuItem(ID_OPTIONS_MEDIUMBOARD)->trigger();
    QCoreApplication::processEvents();
    // A classic view is larger than its eight squares by ViewMargin, so the expected size is not
    // simply 8 * MediumBoard.
    const int view = 8 * MediumBoard + CMainFrame::ViewMargin;
    EXPECT_FALSE(IsAnySize());
    EXPECT_TRUE(IsFixed(frame));
    EXPECT_EQ(GetSquareSize(), MediumBoard);
    EXPECT_EQ(frame.GetActiveView()->size(), QSize(view, view));
    EXPECT_EQ(frame.size(), QSize(view + 2 * Edge, frame.menuBar()->height() + view + 2 * Edge));
    EXPECT_EQ(frame.pos(), QPoint(100, 100));
}

TEST_F(AnySizeTest, MoveListKeepsItsWidthBesideABoardOfAnySize) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.FindMenuItem(ID_OPTIONS_ANYSIZE)->trigger();
    frame.FindMenuItem(ID_OPTIONS_MOVELIST)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(GetSquareSize(), SmallBoard) << "the window grew to hold the list";
    // The list's column comes off the width before the rest is divided by eight. The window below
    // is therefore made 400 pixels plus this room and the edges, and has to give squares of
    // exactly 50.
    const int room = CMainFrame::MoveListGap + CMainFrame::MoveListWidth;
    frame.resize(8 * 50 + 2 * Edge + room, frame.menuBar()->height() + 8 * 50 + 2 * Edge);
    QCoreApplication::processEvents();
    EXPECT_EQ(GetSquareSize(), 50);
    const MoveListPanel* list = frame.GetMoveList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->width(), CMainFrame::MoveListWidth);
    // Together these two checks place the list wholly between the board's right side and the
    // window's, so it neither covers the board nor gets cut off.
    EXPECT_GE(list->x(), frame.GetActiveView()->geometry().right());
    EXPECT_LE(list->geometry().right(), frame.width());
}

// The clocks keep their strip under a board of any size, also when the window is resized.
TEST_F(AnySizeTest, ClocksStayUnderABoardOfAnySize) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The time control comes first, so that there are clocks to lay out when the window changes to
    // any size.
    frame.GetActiveView()->SetTimeControl({180000, 2000});
    frame.FindMenuItem(ID_OPTIONS_ANYSIZE)->trigger();
    QCoreApplication::processEvents();
    // Width 0 stands for the window as it is after the menu command. The second round resizes it
    // to the width of squares of 50 and makes it 160 pixels higher, so the strip has to move with
    // the board.
    for (const int width : {0, 8 * 50 + 2 * Edge}) {
        if (width > 0) frame.resize(width, frame.height() + 8 * 20);
        QCoreApplication::processEvents();
        const ClockPanel* clocks = frame.GetClocks();
        ASSERT_NE(clocks, nullptr);
        ASSERT_FALSE(clocks->isHidden());
        const QRect board = frame.GetActiveView()->geometry();
        EXPECT_GT(clocks->y(), board.bottom()) << "at squares of " << GetSquareSize();
        EXPECT_LE(clocks->geometry().bottom(), frame.height()) << "at squares of " << GetSquareSize();
        // The strip runs under the board's frame as well, so it is wider than the view by the two
        // edges.
        EXPECT_EQ(clocks->width(), board.width() + 2 * Edge);
    }
}

TEST_F(AnySizeTest, ShowAnySizeBoardGivesTheStoredSquareSize) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.ShowAnySizeBoard(66);
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsAnySize());
    EXPECT_EQ(GetSquareSize(), 66);
    // A stored size may be out of range: 3 is raised to the smallest allowed square instead of
    // being used as it is.
    frame.ShowAnySizeBoard(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(GetSquareSize(), MinSquareSize);
}

TEST_F(AnySizeTest, BoardColoursSubmenuFollowsFlipBoardAndHoldsOneCheckedTheme) {
    CMainFrame frame;
    QAction* moveList = frame.FindMenuItem(ID_OPTIONS_MOVELIST);
    // The Options menu is reached through the action itself, as the first object that holds it. If
    // nothing holds the action the list stays empty, and the size check below fails before
    // anything is indexed.
    const QList<QAction*> options = moveList->associatedObjects().isEmpty()
                                        ? QList<QAction*>{}
                                        : qobject_cast<QMenu*>(moveList->associatedObjects()[0])
                                              ->actions();
    ASSERT_GE(options.size(), 3);
    const qsizetype at = options.indexOf(moveList);
    ASSERT_GE(at, 0);
    // Makes sure that the three entries after the move list exist before they are read: a
    // separator, Flip board and the colours, in that order.
    ASSERT_LT(at + 3, options.size());
    EXPECT_TRUE(options[at + 1]->isSeparator());
    EXPECT_EQ(options[at + 2], frame.FindMenuItem(ID_OPTIONS_FLIPBOARD));
    QMenu* colours = options[at + 3]->menu();
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(options[at + 3]->text().toStdString(), "Board &colours");
    QStringList items;
    // Adds a mark to each checked item, so that one string comparison covers the texts, their
    // order and the checked theme.
    for (QAction* item : colours->actions())
        items << item->text() + (item->isChecked() ? " [x]" : "");
    EXPECT_EQ(items.join(',').toStdString(), "&Grey [x],G&reen,&Brown,B&lue");

    const struct {
        int id, theme;
    } themes[] = {{ID_COLOURS_BLUE, BlueTheme},
                  {ID_COLOURS_GREEN, GreenTheme},
                  {ID_COLOURS_BROWN, BrownTheme},
                  {ID_COLOURS_BROWN, BrownTheme}, // chosen again while checked
                  {ID_COLOURS_GREY, GreyTheme}};
    for (const auto& t : themes) {
        frame.FindMenuItem(t.id)->trigger();
        EXPECT_EQ(GetBoardTheme(), t.theme);
        // Each item carries its command id as data. Comparing it with the chosen id proves that
        // the chosen item is checked and that the others are not.
        for (QAction* item : colours->actions())
            EXPECT_EQ(item->isChecked(), item->data().toInt() == t.id);
    }
}

// The sets exclude each other: choosing Modern takes the mark from Standard, and choosing Extra
// takes it from Modern.
TEST_F(AnySizeTest, ModernSetIsTheThirdOfThePieceSets) {
    CMainFrame frame;
    frame.FindMenuItem(ID_OPTIONS_MODERNSET)->trigger();
    EXPECT_EQ(GetPieceSet(), ModernSet);
    EXPECT_TRUE(frame.FindMenuItem(ID_OPTIONS_MODERNSET)->isChecked());
    EXPECT_FALSE(frame.FindMenuItem(ID_OPTIONS_STANDARDSET)->isChecked());
    frame.FindMenuItem(ID_OPTIONS_EXTRASET)->trigger();
    EXPECT_EQ(GetPieceSet(), ExtraSet);
    EXPECT_FALSE(frame.FindMenuItem(ID_OPTIONS_MODERNSET)->isChecked());
}

} // namespace
