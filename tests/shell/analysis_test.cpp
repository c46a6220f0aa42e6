// Engine analysis in the window: Ctrl+E shows the panel and its bar and the window grows by
// them, off gives back the exact classic size; the panel follows the game and stands still
// while the Expert thinks its own reply.
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QTest>

#include "engine/rules/settings.h"
#include "platform/seams.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/analysispanel.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "view/evaluationbar.h"
#include "view/movelistpanel.h"

namespace {

// Drives the main window through Ctrl+E, menu commands and clicks on the board, then reads back
// its geometry and the state of the panel's runner. The first fixture puts a manual worker factory
// into the platform before it builds the window, so a test can count the searches started. The
// second leaves the workers alone and lets the Expert think for real beside the panel. The two
// constants are the widths the window must gain: one for the evaluation bar, one for the column
// that the move list and the panel share.
constexpr int kBarRoom = CMainFrame::EvalBarGap + EvaluationBar::BarWidth;
constexpr int kColumnRoom = CMainFrame::MoveListGap + CMainFrame::MoveListWidth;

class AnalysisShellTest : public ShellTest {
  protected:
    // The factory must be in place before the window is built, so that whatever the window creates
    // finds it. The wait for activation matters too: Qt gives a shortcut such as Ctrl+E only to
    // the active window.
    void SetUp() override {
        ShellTest::SetUp();
        Platform().workers = &workers_;
        frame_ = std::make_unique<CMainFrame>();
        frame_->show();
        QApplication::setActiveWindow(frame_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
    }
    // The window goes first, while the worker factory and the base fixture's set-up still exist.
    void TearDown() override {
        frame_.reset();
        ShellTest::TearDown();
    }
    // The events are processed before returning, so that callers can read geometry that has
    // settled.
    void PressCtrlE() {
        QTest::keyClick(frame_.get(), Qt::Key_E, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    // Clicks the middle of a square. Ranks count from the top of the picture, so with White at the
    // bottom (4, 6) is e2 and (4, 5) is e3. At a square size of 40, e2 is clicked at (180, 260).
    void ClickSquare(int file, int rank) {
        const int s = GetSquareSize();
        QTest::mouseClick(frame_->GetActiveView(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(s * file + s / 2, s * rank + s / 2));
    }
    // The pointer is tested first, so a window that has no panel yet counts as not showing one.
    bool Shown() const { return frame_->GetAnalysis() && frame_->GetAnalysis()->isVisible(); }
    bool Checked() const { return frame_->FindMenuItem(ID_OPTIONS_ENGINEANALYSIS)->isChecked(); }

    // Declared before frame_, so it is destroyed after the window that uses it.
    ManualWorkerFactory workers_{ManualWorker::Mode::OnDemand};
    std::unique_ptr<CMainFrame> frame_;
};

struct RoomCase {
    const char* name;
    int boardSize; // the command
    bool moveList;
};

TEST_F(AnalysisShellTest, CtrlEGrowsTheWindowByThePanelAndBarAndOffGivesBackTheClassicSize) {
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Checked());
    const RoomCase cases[] = {
        {"small", ID_OPTIONS_SMALLBOARD, false},   {"medium", ID_OPTIONS_MEDIUMBOARD, false},
        {"large", ID_OPTIONS_LARGEBOARD, false},   {"small, move list", ID_OPTIONS_SMALLBOARD, true},
        {"large, move list", ID_OPTIONS_LARGEBOARD, true},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame_->OnCommand(c.boardSize);
        const bool listShown = frame_->GetMoveList() && frame_->GetMoveList()->isVisible();
        // The command toggles the list, so it is sent only when the list is not yet in the state
        // the case wants; an earlier case may have left it on.
        if (listShown != c.moveList) frame_->OnCommand(ID_OPTIONS_MOVELIST);
        // Measured after the size and list commands, so the list's own width is already in it and
        // only the analysis can account for a difference.
        const QSize classic = frame_->size();
        const QRect board = frame_->GetActiveView()->geometry();

        PressCtrlE();
        ASSERT_TRUE(Shown());
        EXPECT_TRUE(Checked());
        // With the move list open the column is already there and only the bar needs room. Without
        // it the window has to gain the bar and a whole column.
        EXPECT_EQ(frame_->size(), QSize(classic.width() + kBarRoom + (c.moveList ? 0 : kColumnRoom),
                                        classic.height()));
        EXPECT_EQ(frame_->GetActiveView()->geometry(), board) << "the board stays where it was";
        const QRect bar = frame_->GetEvaluationBar()->geometry();
        const QRect panel = frame_->GetAnalysis()->geometry();
        EXPECT_GT(bar.left(), board.right());
        // The view lies inside an edge at the top and at the bottom, while the bar spans the full
        // frame around it, hence the two edges.
        EXPECT_EQ(bar.height(), board.height() + 2 * CMainFrame::ClientEdge);
        EXPECT_GT(panel.left(), bar.right());
        EXPECT_LE(panel.right(), frame_->width());
        if (c.moveList) {
            const QRect list = frame_->GetMoveList()->geometry();
            EXPECT_EQ(list.left(), panel.left());
            EXPECT_LT(list.bottom(), panel.top()) << "the panel is under the move list";
            EXPECT_EQ(panel.bottom(), bar.bottom());
        } else {
            EXPECT_EQ(panel.top(), bar.top());
            EXPECT_EQ(panel.bottom(), bar.bottom());
        }

        PressCtrlE();
        EXPECT_FALSE(Shown());
        EXPECT_FALSE(Checked());
        // Closing hides the panel but keeps the object, so its runner can still be asked. A hidden
        // panel must not go on searching.
        EXPECT_FALSE(frame_->GetAnalysis()->Runner().IsRunning());
        EXPECT_EQ(frame_->size(), classic);
        EXPECT_EQ(frame_->GetActiveView()->geometry(), board);
    }
}

TEST_F(AnalysisShellTest, PanelRestartsOnEveryMoveAndChangeOfRulesAndStopsWhenClosed) {
    PressCtrlE();
    // Taken after the panel has opened and kept for the whole test: the counts below hold only if
    // the same worker is used again for each restart.
    ManualWorker& worker = *workers_.newest;
    EXPECT_EQ(worker.started, 1);
    EXPECT_TRUE(frame_->GetAnalysis()->Runner().IsRunning());
    EXPECT_EQ(frame_->GetAnalysis()->Text(), QStringList{"Searching..."});

    ClickSquare(4, 6); // a selection only: the position is the same
    EXPECT_EQ(worker.started, 1);
    ClickSquare(4, 5); // e3 and Easy's reply at once: White to move again
    // The player's move and the reply are two changes of position but add only one start, from 1
    // to 2: the panel searches the position after the reply and not the one between.
    EXPECT_EQ(worker.started, 2);
    frame_->OnCommand(ID_RULES_ALLMUSTDIE);
    EXPECT_EQ(worker.started, 3);
    frame_->OnCommand(ID_FILE_NEW);
    EXPECT_EQ(worker.started, 4);

    PressCtrlE();
    EXPECT_FALSE(frame_->GetAnalysis()->Runner().IsRunning());
    frame_->OnCommand(ID_FILE_NEW);
    EXPECT_EQ(worker.started, 4) << "a closed panel searches nothing";
}

// The real threads: the panel's search runs without limits, the Expert's is kept short.
class AnalysisExpertTest : public ShellTest {
  protected:
    // The window is not shown here; clicks are sent straight to the view, and commands go through
    // OnCommand instead of keys.
    void SetUp() override {
        ShellTest::SetUp();
        frame_ = std::make_unique<CMainFrame>();
    }
    void TearDown() override {
        frame_.reset();
        ShellTest::TearDown();
    }
    void ClickSquare(int file, int rank) {
        const int s = GetSquareSize();
        QTest::mouseClick(frame_->GetActiveView(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(s * file + s / 2, s * rank + s / 2));
    }
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(AnalysisExpertTest, PanelsSearchIsNotRunningWhileTheExpertThinksItsReply) {
    frame_->OnCommand(ID_LEVEL_EXPERT);
    // The node limit keeps the Expert's reply short, and so bounds the waiting loop below, which
    // has no time limit of its own.
    frame_->GetActiveView()->SetExpertLimits({.nodes = 20000});
    frame_->OnCommand(ID_OPTIONS_ENGINEANALYSIS);
    const AnalysisRunner& runner = frame_->GetAnalysis()->Runner();
    EXPECT_TRUE(runner.IsRunning());

    ClickSquare(4, 6);
    ClickSquare(4, 5);
    // Without this check a reply that was already finished would let the loop below pass without
    // testing anything.
    ASSERT_TRUE(frame_->GetActiveView()->IsThinking());
    EXPECT_EQ(frame_->GetAnalysis()->Text(), QStringList{"Paused while the computer thinks"});
    // Until the reply is on the board, the panel's searcher stays out of the search.
    while (frame_->GetActiveView()->IsThinking()) {
        ASSERT_FALSE(runner.IsRunning());
        ASSERT_FALSE(runner.IsSearching());
        // Events have to be processed for the reply to reach the board; each round spends at most
        // 10 ms on them, so the runner is looked at again and again during the thinking.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Side2 is White, the player, so the Expert has made its move.
    EXPECT_EQ(frame_->GetActiveView()->Session().SideToMove(), Side2);
    EXPECT_TRUE(runner.IsRunning()) << "the analysis goes on in the position after the reply";
}

} // namespace
