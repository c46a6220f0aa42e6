// The game as Black and Flip board in the window: their keys, their menu marks, and New and
// Computer starts as games as White again.
#include <QApplication>
#include <QTest>

#include "shell/chessapp.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"

namespace {

// Plays through the window's shortcuts and commands and checks who has which side, which way the
// board is turned and how many moves were made. SetUp starts the application with no file and
// waits for its window to be active, since shortcuts need that. Side2 is White and Side1 is Black.
// frame_ and view_ point into app_, so they are valid only while it lives.
class ColourTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(app_.InitInstance({}));
        frame_ = app_.GetMainWnd();
        view_ = frame_->GetActiveView();
        QApplication::setActiveWindow(frame_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_));
    }
    void Press(QKeyCombination key) {
        QTest::keyClick(frame_, key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
    }
    bool FlipChecked() const { return frame_->FindMenuItem(ID_OPTIONS_FLIPBOARD)->isChecked(); }

    CChessApp app_;
    CMainFrame* frame_ = nullptr;
    CChessView* view_ = nullptr;
};

TEST_F(ColourTest, CtrlBStartsAGameAsBlackThatTheComputerOpens) {
    EXPECT_EQ(view_->Session().PlayerSide(), Side2) << "White at start";
    EXPECT_FALSE(view_->Orientation().turned);
    Press(Qt::CTRL | Qt::Key_B);
    EXPECT_EQ(view_->Session().PlayerSide(), Side1);
    EXPECT_TRUE(view_->Orientation().turned);
    // The single move is the computer's opening as White, so it is now Black's turn, the player's.
    EXPECT_EQ(view_->Record().Game().Moves().size(), 1u);
    EXPECT_EQ(view_->Session().SideToMove(), Side1);
    for (int id : {ID_FILE_NEW, ID_GAME_COMPUTERSTARTS}) {
        SCOPED_TRACE(id);
        // Each round first starts a game as Black, so that the command under test has something to
        // undo.
        frame_->OnCommand(ID_GAME_NEWASBLACK);
        frame_->OnCommand(id);
        EXPECT_EQ(view_->Session().PlayerSide(), Side2);
        EXPECT_FALSE(view_->Orientation().turned);
    }
}

TEST_F(ColourTest, CtrlFTurnsThePictureInEitherGameAndIsCheckedWhileOn) {
    EXPECT_FALSE(FlipChecked()) << "off at start";
    Press(Qt::CTRL | Qt::Key_F);
    EXPECT_TRUE(FlipChecked());
    EXPECT_TRUE(view_->Orientation().turned) << "a game as White, turned";
    Press(Qt::CTRL | Qt::Key_B);
    EXPECT_TRUE(FlipChecked()) << "a new game keeps the picture's setting";
    // The board is turned when exactly one of two things holds: the player is Black, or Flip is
    // on. White with Flip on is turned, Black with Flip on is not, and Black with Flip off is
    // turned again.
    EXPECT_FALSE(view_->Orientation().turned) << "a game as Black, White at the bottom";
    Press(Qt::CTRL | Qt::Key_F);
    EXPECT_FALSE(FlipChecked());
    EXPECT_TRUE(view_->Orientation().turned);
    EXPECT_EQ(view_->Record().Game().Moves().size(), 1u) << "the game is untouched";
}

} // namespace
