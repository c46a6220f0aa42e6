// The board's own keys in the started program: they reach the board, and no command of the
// window takes them.
#include <QAction>
#include <QApplication>
#include <QTest>

#include "shell/chessapp.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "session/gamestate.h"

namespace {

using BoardKeysTest = ShellTest;

const QKeyCombination kBoardKeys[] = {
    QKeyCombination(Qt::Key_Left),  QKeyCombination(Qt::Key_Right),
    QKeyCombination(Qt::Key_Up),    QKeyCombination(Qt::Key_Down),
    QKeyCombination(Qt::Key_Space), QKeyCombination(Qt::Key_Return),
    QKeyCombination(Qt::Key_Enter), QKeyCombination(Qt::Key_Escape),
};

TEST_F(BoardKeysTest, NoCommandOfTheWindowUsesABoardKey) {
    CMainFrame frame;
    const auto actions = frame.findChildren<QAction*>();
    int shortcuts = 0;
    for (const QAction* action : actions)
        for (const QKeySequence& shortcut : action->shortcuts()) {
            ++shortcuts;
            for (QKeyCombination key : kBoardKeys)
                EXPECT_NE(shortcut, QKeySequence(key)) << action->text().toStdString();
        }
    EXPECT_GE(shortcuts, 19) << "the whole accelerator table was looked at";
}

// Keys go where the focus is, as they do on a desktop: the board has it from the start, and the
// window's own keys still work while it does.
TEST_F(BoardKeysTest, TheBoardHasTheFocusAndTheWindowKeepsItsKeys) {
    CChessApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.GetMainWnd();
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ASSERT_EQ(QApplication::focusWidget(), frame->GetActiveView());
    const auto press = [](QKeyCombination key) {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    };
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Space, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space})
        press(QKeyCombination(key));
    EXPECT_EQ(gGameState.HistoryCount, 1) << "e2-e4 by the keys";
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(gGameState.HistoryCount, 0) << "Ctrl+Z takes it back";
}

} // namespace
