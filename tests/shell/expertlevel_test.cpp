// The Expert item of the Level menu, and the frame's commands while the Expert search thinks:
// a level or rules change and closing the window stop it first.
#include <memory>

#include <QAction>
#include <QCoreApplication>
#include <QTest>

#include "engine/expert/expertsearch.h"
#include "engine/rules/settings.h"
#include "platform/seams.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "view/displaysettings.h"

namespace {

const std::vector<int> kLevels = {ID_LEVEL_EASY, ID_LEVEL_MEDIUM, ID_LEVEL_HARD, ID_LEVEL_EXPERT};

class ExpertLevelTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform().workers = &workers_;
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
    /// The player's e2-e3, which the computer then answers.
    void PlayE3() {
        ClickSquare(4, 6);
        ClickSquare(4, 5);
    }
    static Board AfterE3() {
        Board board;
        SetStartPosition(&board);
        ApplyMove(&board, MakeMove(4, 6, 4, 5));
        return board;
    }
    CChessView* View() { return frame_->GetActiveView(); }
    bool Checked(int id) const { return frame_->FindMenuItem(id)->isChecked(); }

    ManualWorkerFactory workers_{ManualWorker::Mode::OnDemand};
    std::unique_ptr<CMainFrame> frame_;
};

} // namespace

TEST_F(ExpertLevelTest, ExpertIsCheckedAloneAndTheClassicDepthIsKeptForTheOtherLevels) {
    frame_->OnCommand(ID_LEVEL_MEDIUM);
    frame_->OnCommand(ID_LEVEL_EXPERT);
    for (int id : kLevels)
        EXPECT_EQ(Checked(id), id == ID_LEVEL_EXPERT) << id;
    EXPECT_TRUE(View()->IsExpertLevel());
    EXPECT_EQ(GetSearchDepth(), 4);
    frame_->OnCommand(ID_LEVEL_EXPERT); // chosen again while checked, it stays checked
    EXPECT_TRUE(Checked(ID_LEVEL_EXPERT));

    frame_->OnCommand(ID_LEVEL_HARD);
    for (int id : kLevels)
        EXPECT_EQ(Checked(id), id == ID_LEVEL_HARD) << id;
    EXPECT_FALSE(View()->IsExpertLevel());
    EXPECT_EQ(GetSearchDepth(), 6);
}

TEST_F(ExpertLevelTest, ClassicLevelAfterExpertRepliesInTheHandlerAgain) {
    frame_->OnCommand(ID_LEVEL_EXPERT);
    frame_->OnCommand(ID_LEVEL_HARD);
    PlayE3();
    EXPECT_FALSE(View()->IsThinking());
    EXPECT_FALSE(SameBoard(View()->GetBoard(), AfterE3())) << "no reply in the click";
    EXPECT_EQ(workers_.newest->started, 0);
}

struct FrameCommandCase {
    const char* name;
    int command;
    int depth;
    int variant;
    bool expert;
};

void PrintTo(const FrameCommandCase& c, std::ostream* out) { *out << c.name; }

class FrameCommandWhileThinkingTest : public ExpertLevelTest,
                                      public testing::WithParamInterface<FrameCommandCase> {};

// A change of level or rules while the computer thinks about its reply applies at once, and
// the reply is then made under it: in the handler at a classic level, on the thread at Expert.
TEST_P(FrameCommandWhileThinkingTest, StopsTheSearchStoresItsValueAndTheReplyStillComes) {
    frame_->OnCommand(ID_LEVEL_EXPERT);
    PlayE3();
    ASSERT_TRUE(View()->IsThinking());
    frame_->OnCommand(GetParam().command);
    EXPECT_EQ(GetSearchDepth(), GetParam().depth);
    EXPECT_EQ(GetRulesVariant(), GetParam().variant);
    EXPECT_EQ(View()->IsExpertLevel(), GetParam().expert);
    EXPECT_EQ(View()->IsThinking(), GetParam().expert);
    if (GetParam().expert) workers_.newest->RunJob();
    QCoreApplication::processEvents();
    EXPECT_FALSE(View()->IsThinking());
    EXPECT_FALSE(SameBoard(View()->GetBoard(), AfterE3()));
    EXPECT_EQ(View()->Record().Game().Moves().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Expert, FrameCommandWhileThinkingTest,
    testing::Values(FrameCommandCase{"Easy", ID_LEVEL_EASY, 2, KingMustDie, false},
                    FrameCommandCase{"Hard", ID_LEVEL_HARD, 6, KingMustDie, false},
                    FrameCommandCase{"ExpertAgain", ID_LEVEL_EXPERT, 2, KingMustDie, true},
                    FrameCommandCase{"AllMustDie", ID_RULES_ALLMUSTDIE, 2, AllMustDie, true},
                    FrameCommandCase{"KingMustDie", ID_RULES_KINGMUSTDIE, 2, KingMustDie, true}),
    [](const testing::TestParamInfo<FrameCommandCase>& info) { return info.param.name; });

// On a real thread with no limit at all: only a stop ends this search, and a close that did
// not stop it would wait for ever.
class ExpertOnAThreadTest : public ShellTest {};

TEST_F(ExpertOnAThreadTest, ClosingTheWindowWhileItThinksEndsTheSearchAtOnce) {
    CMainFrame frame;
    frame.show();
    frame.OnCommand(ID_LEVEL_EXPERT);
    CChessView* view = frame.GetActiveView();
    view->SetExpertLimits(expert::Limits{});
    const int s = GetSquareSize();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(4 * s + s / 2, 6 * s + s / 2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(4 * s + s / 2, 5 * s + s / 2));
    ASSERT_TRUE(view->IsThinking());
    const Board shown = view->GetBoard();
    EXPECT_TRUE(frame.close());
    EXPECT_FALSE(view->IsThinking());
    QCoreApplication::processEvents();
    EXPECT_TRUE(SameBoard(view->GetBoard(), shown));
}
