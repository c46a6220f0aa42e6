// The keys that step through the game: window keys, with the move list hidden or shown, that
// take none of the classic keys; the move list's click and note in the window.
#include <map>

#include <QAction>
#include <QApplication>
#include <QTest>

#include "engine/rules/movegen.h"
#include "session/gamestate.h"
#include "shell/chessapp.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "view/movelistpanel.h"

namespace {

class StepKeysTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(app_.InitInstance({}));
        frame_ = app_.GetMainWnd();
        view_ = frame_->GetActiveView();
        QApplication::setActiveWindow(frame_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_));
        // Two moves of the player's with the replies, made within the clicks at Easy.
        ClickSquare(4, 6);
        ClickSquare(4, 5);
        MoveList moves;
        ASSERT_GE(GenerateMoves(&view_->GetBoard(), moves, Side2), 0);
        ClickSquare(MoveFromFile(moves[0]), MoveFromRank(moves[0]));
        ClickSquare(MoveToFile(moves[0]), MoveToRank(moves[0]));
        ASSERT_EQ(view_->Record().Game().Moves().size(), 4u);
    }
    void ClickSquare(int file, int rank) {
        const int s = GetSquareSize();
        QTest::mouseClick(view_, Qt::LeftButton, {}, QPoint(file * s + s / 2, rank * s + s / 2));
    }
    void Press(QKeyCombination key) {
        QTest::keyClick(frame_, key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
    }
    std::size_t Shown() const { return view_->Session().ShownPly(); }

    CChessApp app_;
    CMainFrame* frame_ = nullptr;
    CChessView* view_ = nullptr;
};

TEST_F(StepKeysTest, FourKeysStepWithTheMoveListHiddenOrShown) {
    for (bool listShown : {false, true}) {
        SCOPED_TRACE(listShown ? "move list shown" : "move list hidden");
        if (listShown) frame_->OnCommand(ID_OPTIONS_MOVELIST);
        const QSize size = frame_->size();
        const struct {
            QKeyCombination key;
            std::size_t shown;
        } steps[] = {
            {Qt::CTRL | Qt::Key_Left, 3},  {Qt::CTRL | Qt::Key_Left, 2},
            {Qt::CTRL | Qt::Key_Right, 3}, {Qt::CTRL | Qt::Key_Home, 0},
            {Qt::CTRL | Qt::Key_Left, 0},  {Qt::CTRL | Qt::Key_End, 4},
            {Qt::CTRL | Qt::Key_Right, 4},
        };
        for (const auto& step : steps) {
            Press(step.key);
            EXPECT_EQ(Shown(), step.shown) << QKeySequence(step.key).toString().toStdString();
            EXPECT_EQ(view_->Session().ShowsCurrent(), step.shown == 4);
            if (listShown) {
                EXPECT_EQ(frame_->GetMoveList()->StepNote().isEmpty(), step.shown == 4);
            }
        }
        EXPECT_EQ(frame_->size(), size) << "stepping keeps the window's size";
    }
}

// A click on a move of the list shows the position after it; a game command brings the game
// back, the classic list with it.
TEST_F(StepKeysTest, ClickInTheListStepsAndUndoReturnsToTheGame) {
    frame_->OnCommand(ID_OPTIONS_MOVELIST);
    MoveListPanel* list = frame_->GetMoveList();
    const QString classic = list->toHtml();
    QTextCursor first(list->document());
    first.setPosition(4); // inside "1. e3"'s move
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cursorRect(first).center());
    EXPECT_EQ(Shown(), 1u);
    EXPECT_TRUE(list->StepNote().startsWith("Showing move 1. e3"));
    EXPECT_NE(list->toHtml(), classic);
    frame_->OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(view_->Session().ShowsCurrent());
    EXPECT_EQ(view_->Record().Game().Moves().size(), 2u);
    EXPECT_TRUE(list->StepNote().isEmpty());
}

// The step keys take no key of the window's others: each key has one command.
TEST_F(StepKeysTest, EachKeyOfTheWindowHasOneCommand) {
    std::map<QString, int> commands;
    for (const QAction* action : frame_->findChildren<QAction*>())
        for (const QKeySequence& shortcut : action->shortcuts())
            ++commands[shortcut.toString()];
    for (const char* key : {"Ctrl+Left", "Ctrl+Right", "Ctrl+Home", "Ctrl+End"})
        EXPECT_EQ(commands[QString::fromLatin1(key)], 1) << key;
    for (const auto& [key, count] : commands)
        EXPECT_EQ(count, 1) << key.toStdString();
}

} // namespace
