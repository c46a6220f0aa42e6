// The main window: its menu bar, its settings commands, its size at each board size.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "engine/classic/search.h"
#include "engine/rules/settings.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "view/displaysettings.h"

namespace {

using MainFrameTest = ShellTest;

// One line per menu entry: "Title" for a menu, "  text = id" for an item ("  -" a separator),
// with "[x]" after a checked item.
QStringList DescribeMenuBar(const QMenuBar* bar) {
    // Each menu entry becomes one line, so a wrong title, id, mark or position shows up as one
    // differing line. Every action on the bar must carry a menu, because its menu() is used
    // without a check.
    QStringList lines;
    for (QAction* menuAction : bar->actions()) {
        lines << menuAction->text();
        for (QAction* item : menuAction->menu()->actions()) {
            // The text is taken raw, with the mnemonic ampersand and, after the tab, the key shown
            // at the right of the item. A change to either therefore breaks the expected list too.
            QString line = QStringLiteral("  ") + (item->isSeparator() ? "-" : item->text());
            // The id is read from the action's data. An action without data gives 0 here, so a
            // forgotten id appears as "= 0" and fails the comparison.
            if (!item->isSeparator()) line += QStringLiteral(" = %1").arg(item->data().toInt());
            if (item->isChecked()) line += QStringLiteral(" [x]");
            lines << line;
        }
    }
    return lines;
}

TEST_F(MainFrameTest, MenuBarHasEveryItemInOrderWithItsCommandAndStartMarks) {
    CMainFrame frame;
    const QStringList expected = {
        "&Game",
        "  &New\tCtrl+N = 57600",
        "  New - &Computer starts = 32771",
        "  New game as &Black\tCtrl+B = 32900",
        "  &Save\tF2 = 32774",
        "  &Load\tF3 = 32775",
        "  &Autoplay\tCtrl+A = 32772",
        "  S&top\tCtrl+S = 32779",
        "  &Hint\tCtrl+H = 32780",
        "  &Open...\tCtrl+O = 57601",
        "  Save &As...\tCtrl+Shift+S = 57604",
        "  &Review game\tCtrl+R = 32970",
        "  &Time control... = 32930",
        "  -",
        "  &Quit\tCtrl+Q = 57665",
        "&Edit",
        "  &Undo\tCtrl+Z = 57643",
        "  &Redo\tCtrl+Y = 57644",
        "  -",
        "  &Copy\tCtrl+C = 57634",
        "  Copy &position\tCtrl+Shift+C = 32790",
        "  &Paste\tCtrl+V = 57637",
        "&Level",
        "  &Easy = 32777 [x]",
        "  &Medium = 32776",
        "  &Hard = 32778",
        "  E&xpert = 32788",
        "&Rules",
        "  &King must die = 32781 [x]",
        "  &All must die = 32782",
        "  -",
        "  &Antichess = 32980",
        "  &Giveaway = 32981",
        "  &Suicide = 32982",
        "&Options",
        "  Small board = 32783 [x]",
        "  Medium board = 32784",
        "  Large board = 32785",
        "  &Any size = 32910",
        "  -",
        "  Standard set = 32786 [x]",
        "  Extra set = 32787",
        "  Mo&dern = 32911",
        "  -",
        "  Move list = 32791",
        "  -",
        "  &Flip board\tCtrl+F = 32901",
        "  Board &colours = 32912",
        "  Animate &moves = 32940",
        "  -",
        "  &Remember settings = 32941",
        "  -",
        "  &Engine analysis\tCtrl+E = 32960",
        "  Endgame &tables... = 33000",
        "  &Use all cores = 32990 [x]",
        "&Help",
        "  &About\tF1 = 57664",
    };
    // Both lists are joined into one string: a missing item, an extra one and a swapped pair all
    // fail the same single check, and googletest can print a line by line difference.
    EXPECT_EQ(DescribeMenuBar(frame.menuBar()).join('\n').toStdString(),
              expected.join('\n').toStdString());
    // The marks in the menu are only half of the start state. These getters check that the stored
    // settings agree with them: depth 2 is the value that the Easy row of kSettingsCases expects.
    EXPECT_EQ(GetSearchDepth(), 2);
    EXPECT_EQ(GetRulesVariant(), KingMustDie);
    EXPECT_EQ(GetSquareSize(), SmallBoard);
    EXPECT_EQ(GetPieceSet(), StandardSet);
}

// findChildren searches the whole tree below the frame, so a toolbar or status bar nested inside
// another widget would be found as well.
TEST_F(MainFrameTest, NoToolbarNoStatusBarAndTheViewIsTheOnlyChildWidget) {
    CMainFrame frame;
    EXPECT_EQ(frame.centralWidget(), frame.GetActiveView());
    EXPECT_TRUE(frame.findChildren<QToolBar*>().isEmpty());
    EXPECT_TRUE(frame.findChildren<QStatusBar*>().isEmpty());
    EXPECT_EQ(frame.findChildren<CChessView*>().size(), 1);
}

// Selects which getter StoredValue calls, so that one table can cover settings kept in different
// places.
enum class Stored { Depth, Rules, SquareSize, PieceSet };

// One row per command. The group needs at least two ids, since the test starts from a different
// item of the same group.
struct SettingsCase {
    const char* name;
    int command;
    Stored what;
    int value;
    std::vector<int> group; // the command's group; the command itself must be the one checked
};

// The levels are given as plain search depths, 2, 4 and 6; the other rows use the named constants
// of their setting.
const SettingsCase kSettingsCases[] = {
    {"Easy", ID_LEVEL_EASY, Stored::Depth, 2, {ID_LEVEL_EASY, ID_LEVEL_MEDIUM, ID_LEVEL_HARD}},
    {"Medium", ID_LEVEL_MEDIUM, Stored::Depth, 4, {ID_LEVEL_EASY, ID_LEVEL_MEDIUM, ID_LEVEL_HARD}},
    {"Hard", ID_LEVEL_HARD, Stored::Depth, 6, {ID_LEVEL_EASY, ID_LEVEL_MEDIUM, ID_LEVEL_HARD}},
    {"KingMustDie",
     ID_RULES_KINGMUSTDIE,
     Stored::Rules,
     KingMustDie,
     {ID_RULES_KINGMUSTDIE, ID_RULES_ALLMUSTDIE}},
    {"AllMustDie",
     ID_RULES_ALLMUSTDIE,
     Stored::Rules,
     AllMustDie,
     {ID_RULES_KINGMUSTDIE, ID_RULES_ALLMUSTDIE}},
    {"SmallBoard",
     ID_OPTIONS_SMALLBOARD,
     Stored::SquareSize,
     SmallBoard,
     {ID_OPTIONS_SMALLBOARD, ID_OPTIONS_MEDIUMBOARD, ID_OPTIONS_LARGEBOARD}},
    {"MediumBoard",
     ID_OPTIONS_MEDIUMBOARD,
     Stored::SquareSize,
     MediumBoard,
     {ID_OPTIONS_SMALLBOARD, ID_OPTIONS_MEDIUMBOARD, ID_OPTIONS_LARGEBOARD}},
    {"LargeBoard",
     ID_OPTIONS_LARGEBOARD,
     Stored::SquareSize,
     LargeBoard,
     {ID_OPTIONS_SMALLBOARD, ID_OPTIONS_MEDIUMBOARD, ID_OPTIONS_LARGEBOARD}},
    {"StandardSet",
     ID_OPTIONS_STANDARDSET,
     Stored::PieceSet,
     StandardSet,
     {ID_OPTIONS_STANDARDSET, ID_OPTIONS_EXTRASET}},
    {"ExtraSet",
     ID_OPTIONS_EXTRASET,
     Stored::PieceSet,
     ExtraSet,
     {ID_OPTIONS_STANDARDSET, ID_OPTIONS_EXTRASET}},
};

int StoredValue(Stored what) {
    switch (what) {
    case Stored::Depth:
        return GetSearchDepth();
    case Stored::Rules:
        return GetRulesVariant();
    case Stored::SquareSize:
        return GetSquareSize();
    case Stored::PieceSet:
        return GetPieceSet();
    }
    // Reached only by a value that is none of the enumerators, as each case above returns.
    return -1;
}

// Compares every item's mark with whether it is the chosen one, so both a lost mark and a second
// mark fail. The ids must exist in the menu, because the result of FindMenuItem is used unchecked.
void ExpectOnlyChecked(const CMainFrame& frame, const std::vector<int>& group, int chosen) {
    for (int id : group)
        EXPECT_EQ(frame.FindMenuItem(id)->isChecked(), id == chosen)
            << frame.FindMenuItem(id)->text().toStdString();
}

// Each command is chosen from a state where another item of its group is checked, then chosen
// again while checked: a click on a checked item must not leave the group without a mark.
TEST_F(MainFrameTest, EachSettingsCommandStoresItsValueAndMovesTheCheckMark) {
    for (const SettingsCase& c : kSettingsCases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once per test, not once per row, and these settings live outside
        // the frame. Without the two resets a row would start from what the previous row stored.
        ResetEngineState();
        ResetDisplaySettings();
        CMainFrame frame;
        // Takes the group's first item unless that is the command itself. For Easy this gives
        // Medium, for Hard it gives Easy.
        const int other = c.group[0] == c.command ? c.group[1] : c.group[0];
        frame.FindMenuItem(other)->trigger();
        ExpectOnlyChecked(frame, c.group, other);

        frame.FindMenuItem(c.command)->trigger();
        EXPECT_EQ(StoredValue(c.what), c.value);
        ExpectOnlyChecked(frame, c.group, c.command);

        // QAction::trigger() flips a checkable action before it signals, unless the action is the
        // checked one of an exclusive group. This second trigger is where a mark could be lost.
        frame.FindMenuItem(c.command)->trigger();
        EXPECT_EQ(StoredValue(c.what), c.value);
        ExpectOnlyChecked(frame, c.group, c.command);
    }
}

// Changes one item in each of two groups, then looks at the two display groups. If they shared an
// exclusive group with the levels or rules, choosing Hard would clear the mark on Small board.
TEST_F(MainFrameTest, LevelAndRulesLeaveTheOtherGroupsAlone) {
    CMainFrame frame;
    frame.FindMenuItem(ID_LEVEL_HARD)->trigger();
    frame.FindMenuItem(ID_RULES_ALLMUSTDIE)->trigger();
    ExpectOnlyChecked(frame, {ID_OPTIONS_SMALLBOARD, ID_OPTIONS_MEDIUMBOARD, ID_OPTIONS_LARGEBOARD},
                      ID_OPTIONS_SMALLBOARD);
    ExpectOnlyChecked(frame, {ID_OPTIONS_STANDARDSET, ID_OPTIONS_EXTRASET}, ID_OPTIONS_STANDARDSET);
    EXPECT_EQ(GetSquareSize(), SmallBoard);
    EXPECT_EQ(GetPieceSet(), StandardSet);
}

struct SizeCase {
    const char* name;
    int command;
    int squareSize;
};

// The view holds the whole board and the off-board margin, the frame adds its sunken edge,
// and nothing else but the menu bar takes room.
TEST_F(MainFrameTest, WindowFitsTheBoardAtEachSizeAndReturnsTo100x100) {
    // The frame starts with the small board, so Large comes first to force a change, and the next
    // rows shrink the window. The last row chooses the size already in use, which must still bring
    // the window back to its place.
    const SizeCase cases[] = {{"Large", ID_OPTIONS_LARGEBOARD, LargeBoard},
                              {"Medium", ID_OPTIONS_MEDIUMBOARD, MediumBoard},
                              {"Small", ID_OPTIONS_SMALLBOARD, SmallBoard},
                              {"Small again", ID_OPTIONS_SMALLBOARD, SmallBoard}};
    CMainFrame frame;
    frame.show();
    // The geometry read below is only meaningful once the window is shown and laid out, so the
    // test stops here if that fails.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the window away first; otherwise the position check could pass on what the
        // previous row left behind.
        frame.move(300, 250);
        frame.FindMenuItem(c.command)->trigger();
        // Lets pending layout and resize events run before any size is read.
        QCoreApplication::processEvents();
        // Eight squares plus one margin in each direction: squares of 40 would make the view 320
        // plus ViewMargin wide and high.
        const int view = 8 * c.squareSize + CMainFrame::ViewMargin;
        const int edge = CMainFrame::ClientEdge;
        EXPECT_EQ(frame.GetActiveView()->size(), QSize(view, view));
        EXPECT_EQ(frame.GetActiveView()->geometry().topLeft(),
                  QPoint(edge, frame.menuBar()->height() + edge));
        // The edge counts twice in each direction, the menu bar once and only in the height.
        EXPECT_EQ(frame.size(),
                  QSize(view + 2 * edge, frame.menuBar()->height() + view + 2 * edge));
        // Equal limits fix the size, and they have to move with every new board size, or the old
        // limits would hold the window at its former size.
        EXPECT_EQ(frame.minimumSize(), frame.maximumSize()) << "the window must not resize";
        EXPECT_EQ(frame.pos(), QPoint(100, 100));
        // Every menu fits on the bar, none is hidden behind an overflow button.
        for (QAction* menu : frame.menuBar()->actions())
            EXPECT_TRUE(frame.menuBar()->actionGeometry(menu).right() < frame.width())
                << menu->text().toStdString();
    }
}

// Title bar hints are separate flags in Qt, and a window that customises them must name those it
// keeps. The three that stay are therefore checked along with the one that is gone.
TEST_F(MainFrameTest, WindowHasNoMaximiseButton) {
    CMainFrame frame;
    const Qt::WindowFlags flags = frame.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(MainFrameTest, CaptionIsDocumentTitleThenWindowTitle) {
    CMainFrame frame;
    frame.OnUpdateFrameTitle(QStringLiteral("- Nullmate "));
    // Nothing is trimmed: the title passed in keeps its trailing space, and the frame adds a
    // space, a dash and two more spaces after it.
    EXPECT_EQ(frame.windowTitle().toStdString(), "- Nullmate  -  ");
}

TEST_F(MainFrameTest, CommandsWithoutHandlerAreIgnored) {
    CMainFrame frame;
    // OnCommand reports an id that nobody handles by returning false.
    for (int id : {ID_EDIT_CUT, ID_NEXT_PANE, ID_PREV_PANE})
        EXPECT_FALSE(frame.OnCommand(id)) << id;
}

// New is taken by the view before the application's standard New could see it.
TEST_F(MainFrameTest, NewReachesTheViewFirst) {
    CMainFrame frame;
    bool appNew = false;
    // The handler serves only as a witness. A true result from OnCommand says that something took
    // the command, and the untouched flag says that it was not the application.
    frame.SetAppHandler(ID_FILE_NEW, [&] { appNew = true; });
    EXPECT_TRUE(frame.OnCommand(ID_FILE_NEW));
    EXPECT_FALSE(appNew);
}

} // namespace
