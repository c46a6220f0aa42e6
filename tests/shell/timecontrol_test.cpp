// The Time control dialog and the clocks' strip under the board: the window grows by the strip
// when a game has a control, and is the classic window again without one.
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "shell/timecontroldlg.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "view/clockpanel.h"
#include "view/displaysettings.h"

namespace {

using TimeControlTest = ShellTest;

// Checks the time control from two ends: the dialog alone, where a choice must give its control
// and a control must bring its choice back, and the whole window, where the menu item opens that
// dialog and the clocks' strip changes the window's height. A control is a pair in milliseconds,
// the starting time and the increment, so {180'000, 2'000} is 3 minutes plus 2 seconds.
struct ChoiceCase {
    int choice; ///< index in the dialog: None, five presets, Custom
    TimeControl control;
};

TEST_F(TimeControlTest, EachChoiceStandsForItsControlAndOpensOnTheCurrentOne) {
    // Custom, the last choice, has no fixed control and is checked after the loop.
    const ChoiceCase cases[] = {
        {0, {}},
        {1, {60'000, 0}},
        {2, {180'000, 2'000}},
        {3, {300'000, 3'000}},
        {4, {600'000, 5'000}},
        {5, {900'000, 10'000}},
    };
    for (const ChoiceCase& c : cases) {
        CTimeControlDlg dialog(TimeControl{});
        dialog.Choices()[c.choice]->setChecked(true);
        EXPECT_EQ(dialog.Chosen(), c.control) << c.choice;
        CTimeControlDlg reopened(c.control);
        EXPECT_TRUE(reopened.Choices()[c.choice]->isChecked()) << c.choice;
    }
    CTimeControlDlg custom(TimeControl{});
    custom.Minutes()->setValue(2);
    custom.Increment()->setValue(1);
    EXPECT_TRUE(custom.Choices().back()->isChecked()) << "a spin box chooses Custom";
    EXPECT_EQ(custom.Chosen(), (TimeControl{120'000, 1'000}));
    // 2 minutes plus 1 second matches no preset, so the dialog must fall back to Custom and fill
    // the spin boxes from the milliseconds.
    CTimeControlDlg reopened(TimeControl{120'000, 1'000});
    EXPECT_TRUE(reopened.Choices().back()->isChecked());
    EXPECT_EQ(reopened.Minutes()->value(), 2);
    EXPECT_EQ(reopened.Increment()->value(), 1);
}

TEST_F(TimeControlTest, MenuItemSetsTheControlAndTheWindowGrowsByTheClocks) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    const QSize classic = frame.size();
    EXPECT_EQ(frame.GetClocks(), nullptr) << "no clocks at start";
    // Set before the control, so that no time runs off and the faces can be compared with exactly
    // 3:00.
    frame.GetActiveView()->SetClockSource([] { return std::int64_t{0}; }); // time stands still

    // Must be waiting before the menu item is triggered, as it is what answers the modal dialog.
    ModalWatcher watcher([](QWidget* modal) {
        auto* dialog = qobject_cast<CTimeControlDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->Choices()[2]->setChecked(true); // 3 + 2
        dialog->accept();
    });
    frame.FindMenuItem(ID_GAME_TIMECONTROL)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.GetActiveView()->Clock().Control(), (TimeControl{180'000, 2'000}));
    ASSERT_NE(frame.GetClocks(), nullptr);
    EXPECT_TRUE(frame.GetClocks()->isVisible());
    const int room = CMainFrame::ClockGap + ClockPanel::PanelHeight;
    EXPECT_EQ(frame.size(), classic + QSize(0, room));
    EXPECT_EQ(frame.GetActiveView()->geometry().top(),
              frame.menuBar()->height() + CMainFrame::ClientEdge) << "the board stays at the top";
    EXPECT_EQ(frame.GetClocks()->FaceText(Side2), QStringLiteral("White  3:00"));
    EXPECT_EQ(frame.GetClocks()->FaceText(Side1), QStringLiteral("Black  3:00"));
    EXPECT_GT(frame.GetClocks()->geometry().top(), frame.GetActiveView()->geometry().bottom());

    // An empty control means no clocks. The panel is hidden but still exists, so GetClocks() can
    // be used below.
    frame.GetActiveView()->SetTimeControl({});
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame.GetClocks()->isVisible());
    EXPECT_EQ(frame.size(), classic) << "the classic window again";
}

} // namespace
