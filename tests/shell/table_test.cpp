// The player's table in the window: the move list beside the board, the new keys of the Edit
// and Game menus, and Save As through its dialog.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "engine/rules/settings.h"
#include "platform/seams.h"
#include "shell/chessapp.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"
#include "view/movelistpanel.h"

namespace {

// Drives the whole program through its main window. SetUp puts an in-memory clipboard in place,
// starts the application and waits for its window to become active; the tests then click squares
// in the view or send keys and commands to the frame, and read back the move list, board, menu
// marks and clipboard. The move list's line format is checked apart from the window, on a game
// record built by hand.
class TableTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform().clipboard = &clipboard_;
        ASSERT_TRUE(app_.InitInstance({}));
        frame_ = app_.GetMainWnd();
        view_ = frame_->GetActiveView();
        // Window shortcuts need an active window, so the keys sent by Press depend on this wait.
        QApplication::setActiveWindow(frame_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame_));
    }
    // File counts from the left and rank from the top, both from 0, so (4, 6) is e2. With squares
    // of 40 pixels it is clicked at its centre, (180, 260).
    void ClickSquare(int file, int rank) {
        const int s = GetSquareSize();
        QTest::mouseClick(view_, Qt::LeftButton, {}, QPoint(file * s + s / 2, rank * s + s / 2));
    }
    void Press(QKeyCombination key) {
        QTest::keyClick(frame_, key.key(), key.keyboardModifiers());
        QCoreApplication::processEvents();
    }

    // Declared before app_ and so destroyed after it, because Platform() holds a pointer to it.
    MemoryClipboard clipboard_;
    CChessApp app_;
    CMainFrame* frame_ = nullptr;
    CChessView* view_ = nullptr;
};

TEST_F(TableTest, MoveListGrowsTheWindowBesideTheBoardAtEverySizeAndFollowsTheGame) {
    const QSize classic = frame_->size();
    frame_->OnCommand(ID_OPTIONS_MOVELIST);
    MoveListPanel* list = frame_->GetMoveList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(frame_->FindMenuItem(ID_OPTIONS_MOVELIST)->isChecked());
    const int room = CMainFrame::MoveListGap + CMainFrame::MoveListWidth;
    EXPECT_EQ(frame_->size(), classic + QSize(room, 0));

    // The small board comes last so that the window is back at its starting size for the final
    // comparison with classic.
    for (int id : {ID_OPTIONS_MEDIUMBOARD, ID_OPTIONS_LARGEBOARD, ID_OPTIONS_SMALLBOARD}) {
        SCOPED_TRACE(id);
        frame_->OnCommand(id);
        QCoreApplication::processEvents();
        const int side = 8 * GetSquareSize() + CMainFrame::ViewMargin;
        EXPECT_EQ(view_->size(), QSize(side, side));
        EXPECT_EQ(frame_->width(), side + 2 * CMainFrame::ClientEdge + room);
        EXPECT_EQ(frame_->minimumSize(), frame_->maximumSize());
        const QRect board = view_->geometry();
        // QRect::right() is the last column inside the rectangle, so the view's edge ends at
        // right() + ClientEdge and the list must start beyond it.
        EXPECT_GT(list->geometry().left(), board.right() + CMainFrame::ClientEdge);
        EXPECT_LE(list->geometry().right(), frame_->width() - 1);
        EXPECT_EQ(list->geometry().top(), board.top() - CMainFrame::ClientEdge);
        EXPECT_EQ(list->height(), board.height() + 2 * CMainFrame::ClientEdge);
    }

    ClickSquare(4, 6);
    ClickSquare(4, 4);
    // Splitting an empty text also gives one line, so the count alone would not show that a move
    // was listed. The reply varies, so the check stops at the space after e4.
    const QStringList lines = list->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("1. e4 ")) << lines[0].toStdString();
    EXPECT_TRUE(list->toHtml().contains("font-weight")) << "the last move is marked";
    // One undo takes back the reply and the player's move together.
    frame_->OnCommand(ID_EDIT_UNDO);
    EXPECT_TRUE(list->toPlainText().isEmpty());

    frame_->OnCommand(ID_OPTIONS_MOVELIST);
    EXPECT_FALSE(frame_->FindMenuItem(ID_OPTIONS_MOVELIST)->isChecked());
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(frame_->size(), classic);
}

// Side1 is Black, and (6, 1) to (6, 2) is g7-g6. As Black opens, that move stands alone under
// number 1, and White's e4 starts number 2. A win for Side2, White, adds "1-0" as the last line.
TEST_F(TableTest, MoveListNumbersAGameThatBlackOpensAndEndsWithTheResult) {
    GameRecord game;
    FenPosition start = InitialFenPosition();
    start.sideToMove = Side1;
    game = GameRecord(start);
    game.Push(MakeMove(6, 1, 6, 2));
    game.Push(MakeMove(4, 6, 4, 4));
    game.Push(MakeMove(1, 0, 2, 2));
    EXPECT_EQ(MoveListLines(game), (QStringList{"1... g6", "2. e4 Nc6"}));
    game.SetResult(Side2);
    EXPECT_EQ(MoveListLines(game).back(), "1-0");
}

TEST_F(TableTest, NewKeysRedoCopyThePositionAndPaste) {
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    const Board played = view_->GetBoard();
    Press(Qt::CTRL | Qt::Key_Z);
    EXPECT_TRUE(SameBoard(view_->GetBoard(), StartBoard()));
    Press(Qt::CTRL | Qt::Key_Y);
    EXPECT_TRUE(SameBoard(view_->GetBoard(), played));

    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    const QString fen = clipboard_.text;
    // White is to move, without castling rights or an en passant square, and the move number is 2
    // because both sides have moved once.
    EXPECT_TRUE(fen.endsWith(" w - - 0 2")) << fen.toStdString();
    Press(Qt::CTRL | Qt::Key_Insert);
    EXPECT_TRUE(clipboard_.text.startsWith("[Event ")) << "Ctrl+Insert copies the game too";

    // Clears the board, so that the match with played must come from the paste. The pasted
    // position then starts a game with no history.
    frame_->OnCommand(ID_FILE_NEW);
    clipboard_.text = fen;
    Press(Qt::SHIFT | Qt::Key_Insert);
    EXPECT_TRUE(SameBoard(view_->GetBoard(), played));
    EXPECT_EQ(gGameState.HistoryCount, 0);
}

TEST_F(TableTest, OpenedGameBringsItsRulesToTheMenu) {
    clipboard_.text = "[Variant \"Nullmate All must die\"]\n\n1. e3 *\n";
    frame_->OnCommand(ID_EDIT_PASTE);
    EXPECT_EQ(GetRulesVariant(), AllMustDie);
    EXPECT_TRUE(frame_->FindMenuItem(ID_RULES_ALLMUSTDIE)->isChecked());
    EXPECT_FALSE(frame_->FindMenuItem(ID_RULES_KINGMUSTDIE)->isChecked());
}

TEST_F(TableTest, SaveAsAsksForANameInFrenchAndWritesThePgn) {
    QTemporaryDir directory;
    const QString path = QDir(directory.path()).filePath("partie.pgn");
    QString title;
    // Must exist before the key press, since the modal dialog runs until this callback closes it.
    // A failed ASSERT leaves just the callback, not the test.
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        // This is the object name of the line edit in Qt's own file dialog; a native dialog has no
        // such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    Press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    EXPECT_EQ(title.toStdString(), "Enregistrer sous");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("1. e4 "));
    EXPECT_TRUE(messageBoxes_.shown.empty());
}

} // namespace
