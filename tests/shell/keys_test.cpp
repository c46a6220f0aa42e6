// The window's keys: each one that has a command carries it out, the others do nothing.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTest>

#include <cstring>
#include <memory>

#include "engine/rules/board.h"
#include "engine/rules/settings.h"
#include "shell/aboutdlg.h"
#include "shell/chessapp.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"

namespace {

// A started program whose window is active, as the keys need.
struct Session {
    // InitInstance comes first, because the main window and its view are fetched from the started
    // app. A key pressed before the window is active may miss its shortcut, hence the wait at the
    // end.
    Session() {
        EXPECT_TRUE(app.InitInstance({}));
        frame = app.GetMainWnd();
        view = frame->GetActiveView();
        QApplication::setActiveWindow(frame);
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    }

    // Aims at the middle of a square, counted from the top left of the view. With squares of 40
    // pixels, file 4 and rank 6 give the point (180, 260).
    void ClickSquare(int file, int rank) {
        const int s = GetSquareSize();
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(file * s + s / 2, rank * s + s / 2));
    }
    // The pawn of the fifth column one square up; the computer replies within the click.
    void PlayAMove() {
        // The first click selects the pawn, the second names its target. The player's move and the
        // reply together make one history entry, so a single undo leads back to the start
        // position.
        ClickSquare(4, 6);
        ClickSquare(4, 5);
        EXPECT_EQ(gGameState.HistoryCount, 1);
    }
    bool AtStartPosition() const { return SameBoard(view->GetBoard(), StartBoard()); }
    // The key goes to the frame, not the view, and the events it queued are handled before the
    // caller checks the result.
    void Press(QKeyCombination key) {
        QTest::keyClick(frame, key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
    }

    CChessApp app;
    // Session does not delete these two. The Ctrl+Q case still reads frame after quitting, so
    // quitting has to leave the window object alive.
    CMainFrame* frame = nullptr;
    CChessView* view = nullptr;
};

// The saved game lies in the current directory and would outlast a test. It is removed on both
// sides, so that a file left from an earlier case cannot pass for one this case wrote.
class KeysTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        QFile::remove(QStringLiteral("game.sav"));
    }
    void TearDown() override {
        QFile::remove(QStringLiteral("game.sav"));
        ShellTest::TearDown();
    }
};

// One key press: before brings the session to a state where the key has something to change, then
// the key is pressed, then check looks at the outcome.
struct KeyCase {
    const char* name;
    QKeyCombination key;
    std::function<void(Session&)> before;
    std::function<void(Session&)> check;
};

// The before step of the cases that work from a freshly started game.
void Nothing(Session&) {}

TEST_F(KeysTest, EachCommandKeyCarriesOutItsCommand) {
    const KeyCase cases[] = {
        {"Ctrl+N starts a new game", Qt::CTRL | Qt::Key_N, [](Session& s) { s.PlayAMove(); },
         [](Session& s) {
             EXPECT_TRUE(s.AtStartPosition());
             EXPECT_EQ(gGameState.HistoryCount, 0);
             EXPECT_EQ(s.frame->windowTitle().toStdString(), "- Nullmate  -  ");
         }},
        {"Ctrl+A starts autoplay", Qt::CTRL | Qt::Key_A, Nothing,
         [](Session& s) {
             EXPECT_EQ(gGameState.AutoplayOn, 1);
             EXPECT_TRUE(s.view->IsAutoplayTimerRunning());
         }},
        {"Ctrl+S stops autoplay", Qt::CTRL | Qt::Key_S,
         [](Session& s) { s.view->OnGameAutoplay(); },
         [](Session& s) {
             EXPECT_EQ(gGameState.AutoplayOn, 0);
             EXPECT_FALSE(s.view->IsAutoplayTimerRunning());
             EXPECT_FALSE(QFile::exists(QStringLiteral("game.sav"))) << "Ctrl+S must not save";
         }},
        {"Ctrl+H shows a hint", Qt::CTRL | Qt::Key_H, Nothing,
         [](Session&) { EXPECT_GE(gGameState.HintMove.FromFile, 0); }},
        {"Ctrl+Z takes the move back", Qt::CTRL | Qt::Key_Z, [](Session& s) { s.PlayAMove(); },
         [](Session& s) {
             EXPECT_EQ(gGameState.HistoryCount, 0);
             EXPECT_TRUE(s.AtStartPosition());
         }},
        {"Alt+Backspace takes the move back", Qt::ALT | Qt::Key_Backspace,
         [](Session& s) { s.PlayAMove(); },
         [](Session& s) {
             EXPECT_EQ(gGameState.HistoryCount, 0);
             EXPECT_TRUE(s.AtStartPosition());
         }},
        {"F2 saves", QKeyCombination(Qt::Key_F2), Nothing,
         [](Session&) { EXPECT_EQ(QFile(QStringLiteral("game.sav")).size(), 64); }},
        {"F3 loads", QKeyCombination(Qt::Key_F3),
         [](Session& s) {
             // Saved at the start position and only then moved on, so that loading has a visible
             // effect: without the move the board would look the same whether F3 worked or not.
             s.view->OnGameSave();
             s.PlayAMove();
         },
         [](Session& s) { EXPECT_TRUE(s.AtStartPosition()); }},
        {"Ctrl+Q quits", Qt::CTRL | Qt::Key_Q, Nothing,
         [](Session& s) { EXPECT_FALSE(s.frame->isVisible()); }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test, so the fixture is set up and torn down by hand around each of
        // them. The framework makes its own calls as well, so both methods must bear being run
        // twice in a row.
        SetUp();
        Session session;
        c.before(session);
        session.Press(c.key);
        c.check(session);
        TearDown();
    }
}

TEST_F(KeysTest, F1OpensTheAboutBoxAndCtrlOTheOpenDialog) {
    const struct {
        const char* name;
        QKeyCombination key;
        const char* dialogClass;
        const char* title;
    } cases[] = {
        {"F1", QKeyCombination(Qt::Key_F1), "CAboutDlg", "About Nullmate..."},
        {"Ctrl+O", Qt::CTRL | Qt::Key_O, "QFileDialog", "Ouvrir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        QString shownClass, shownTitle;
        // The watcher has to exist before the key is pressed, because Press does not return while
        // the dialog is open. Its timer fires inside the dialog's own event loop, notes class and
        // title, and sends Escape so that Press can go on.
        ModalWatcher watcher([&](QWidget* modal) {
            shownClass = QString::fromLatin1(modal->metaObject()->className());
            shownTitle = modal->windowTitle();
            QTest::keyClick(modal, Qt::Key_Escape);
        });
        session.Press(c.key);
        EXPECT_EQ(shownClass.toStdString(), c.dialogClass);
        EXPECT_EQ(shownTitle.toStdString(), c.title);
        EXPECT_TRUE(session.AtStartPosition()) << "the game is unchanged";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The editing and pane keys are in the window's table but reach no command.
TEST_F(KeysTest, KeysWithoutCommandChangeNothing) {
    const QKeyCombination keys[] = {
        Qt::CTRL | Qt::Key_C,        Qt::CTRL | Qt::Key_V,       Qt::CTRL | Qt::Key_X,
        Qt::CTRL | Qt::Key_Insert,   Qt::SHIFT | Qt::Key_Insert, Qt::SHIFT | Qt::Key_Delete,
        QKeyCombination(Qt::Key_F6), Qt::SHIFT | Qt::Key_F6,
    };
    // One session serves all the keys. As none of them may change anything, the board, state and
    // size taken here stay the right reference for every round.
    Session session;
    session.PlayAMove();
    session.ClickSquare(3, 6); // a selection, which a stray command would clear
    const Board board = session.view->GetBoard();
    // A copy of the whole structure, compared byte by byte below, so a change to any field is
    // noticed without naming the fields.
    const GameState state = gGameState;
    const QSize size = session.frame->size();
    for (QKeyCombination key : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        bool modalShown = false;
        ModalWatcher watcher([&](QWidget* modal) {
            modalShown = true;
            modal->close();
        });
        session.Press(key);
        // The watcher looks every 10 ms, so 30 ms leave it about three looks for a dialog that
        // opens late.
        QTest::qWait(30);
        EXPECT_FALSE(modalShown);
        EXPECT_TRUE(SameBoard(board, session.view->GetBoard()));
        EXPECT_EQ(std::memcmp(&state, &gGameState, sizeof state), 0);
        EXPECT_EQ(session.frame->size(), size);
        EXPECT_TRUE(session.frame->isVisible());
        EXPECT_FALSE(QFile::exists(QStringLiteral("game.sav")));
    }
}

} // namespace
