// The Expert's reply as the window shows it, and the commands that do nothing while the
// computer thinks: the search on a worker the test runs on demand, through the real view.
#include <QCoreApplication>
#include <QScreen>

#include "engine/expert/expertsearch.h"
#include "platform/seams.h"
#include "tests/view/viewfixture.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"

namespace {

class ThinkingViewTest : public ViewTest {
  protected:
    ThinkingViewTest() {
        Platform().workers = &workers;
        Platform().clipboard = &clipboard;
        view->SetExpertLevel(true);
        view->SetExpertLimits(expert::Limits{.nodes = 2000});
    }
    void PlayE3() {
        ClickSquare(4, 6);
        ClickSquare(4, 5);
    }
    void Deliver() {
        workers.newest->RunJob();
        QCoreApplication::processEvents();
    }
    // The view's pixels as last painted on the screen, not a fresh drawing.
    QImage OnScreen() {
        QCoreApplication::processEvents();
        const QImage shown = view->screen()->grabWindow(view->winId()).toImage();
        const int side = 8 * GetSquareSize();
        return shown.copy(0, 0, side, side).convertToFormat(QImage::Format_RGB32);
    }

    ManualWorkerFactory workers{ManualWorker::Mode::OnDemand};
    MemoryClipboard clipboard;
};

TEST_F(ThinkingViewTest, ExpertReplyIsPaintedWhenItComesBack) {
    PlayE3();
    OnScreen();
    Deliver();
    ASSERT_EQ(view->Record().Game().Moves().size(), 2u);
    EXPECT_EQ(OnScreen(), Draw()) << "the screen still shows the position before the reply";
}

struct IdleCommand {
    const char* name;
    void (CChessView::*command)();
};

void PrintTo(const IdleCommand& c, std::ostream* out) { *out << c.name; }

class IdleCommandWhileThinkingTest : public ThinkingViewTest,
                                     public testing::WithParamInterface<IdleCommand> {};

// Nothing to redo, no game.sav, unrelated text on the clipboard: the computer thinks on and
// replies, and the player does not get a second move meanwhile.
TEST_P(IdleCommandWhileThinkingTest, LeavesTheReplyOwedAndTheComputerThinking) {
    clipboard.text = QStringLiteral("not a game");
    PlayE3();
    (view.get()->*GetParam().command)();
    EXPECT_TRUE(view->IsThinking());
    ClickSquare(3, 6);
    ClickSquare(3, 5);
    EXPECT_EQ(view->Record().Game().Moves().size(), 1u) << "the player moved twice";
    Deliver();
    const auto& moves = view->Record().Game().Moves();
    ASSERT_EQ(moves.size(), 2u);
    const Board& beforeReply = view->Record().Game().PositionAt(1).board;
    EXPECT_EQ(SideOf(beforeReply.cell[MoveFromFile(moves[1])][MoveFromRank(moves[1])]), Side1);
    EXPECT_FALSE(view->IsThinking());
}

INSTANTIATE_TEST_SUITE_P(
    Expert, IdleCommandWhileThinkingTest,
    testing::Values(IdleCommand{"RedoWithNothingToRedo", &CChessView::OnEditRedo},
                    IdleCommand{"LoadWithNoSavedGame", &CChessView::OnGameLoad},
                    IdleCommand{"PasteOfOtherText", &CChessView::OnEditPaste}),
    [](const testing::TestParamInfo<IdleCommand>& info) { return info.param.name; });

TEST_F(ThinkingViewTest, CopyNamesTheExpertLevelAsBlack) {
    PlayE3();
    Deliver();
    view->OnEditCopy();
    EXPECT_TRUE(clipboard.text.contains("[Black \"Nullmate Expert\"]"))
        << clipboard.text.toStdString();
}

} // namespace
