// Start-up, the document, the caption, the framework's Open and the recent-file list.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "engine/rules/board.h"
#include "shell/chessapp.h"
#include "shell/chessdoc.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "shell/recentfilelist.h"
#include "tests/hardening/unblockingfifo.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"

namespace {

// Starts the application with different command lines and checks what the user would find:
// caption, board, message boxes, exit code and recent files. SetUp removes the stored recent-file
// list, so each test begins without entries from an earlier one. Test files lie in a temporary
// directory, either as plain text that is no game or as a short game whose final position
// GameBoard() builds move by move for comparison. Tests of the Open dialog install their watcher
// before sending the command, because the command does not return until the dialog has closed.
// Tests that start the program several times make a new CChessApp for each start.
class ChessAppTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(files_.isValid());
        QFile::remove(DefaultProfilePath());
    }

    // A file with contents the document must never read.
    QString MakeFile(const QString& name) {
        // The check is an EXPECT because GoogleTest allows ASSERT only in functions that return
        // void. The file object closes on return, so the contents are on disk before the
        // application looks at them.
        const QString path = files_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a game at all");
        return path;
    }

    // A game the player can open, White to move.
    QString MakeGameFile(const QString& name) {
        const QString path = files_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The Variant tag names the rules of the game. The move text holds two half-moves, and the
        // star marks a game without a result.
        file.write("[Event \"Casual game\"]\n[Variant \"Nullmate King must die\"]\n\n1. e3 g6 *\n");
        return path;
    }
    // The position after 1. e3 g6. Ranks count from the top, so e2-e3 goes from (4, 6) to (4, 5)
    // and g7-g6 from (6, 1) to (6, 2).
    static Board GameBoard() {
        Board board = StartBoard();
        ApplyMove(&board, MakeMove(4, 6, 4, 5));
        ApplyMove(&board, MakeMove(6, 1, 6, 2));
        return board;
    }

    QTemporaryDir files_;
    CChessApp app_;
};

// Needs a main window, so call it only after InitInstance has made one.
std::string Caption(const CChessApp& app) { return app.GetMainWnd()->windowTitle().toStdString(); }

TEST_F(ChessAppTest, EmptyCommandLineStartsANewGameUnderTheUsualCaption) {
    ASSERT_TRUE(app_.InitInstance({}));
    EXPECT_EQ(Caption(app_), "- Nullmate  -  ");
    // The caption is the document's title followed by " -  ". The default title ends in a space of
    // its own, which is why two spaces come before the dash in the caption, while "my game.pgn"
    // gets only one.
    EXPECT_EQ(app_.GetDocument()->GetTitle().toStdString(), "- Nullmate ");
    EXPECT_TRUE(app_.GetMainWnd()->isVisible());
    EXPECT_TRUE(SameBoard(app_.GetMainWnd()->GetActiveView()->GetBoard(), StartBoard()));
    EXPECT_TRUE(messageBoxes_.shown.empty());
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "chess");
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), "3.0");
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST_F(ChessAppTest, NewGameLeavesTheCaptionAlone) {
    ASSERT_TRUE(app_.InitInstance({}));
    CMainFrame* frame = app_.GetMainWnd();
    frame->OnCommand(ID_FILE_NEW);
    EXPECT_EQ(Caption(app_), "- Nullmate  -  ");
    frame->OnCommand(ID_GAME_COMPUTERSTARTS);
    EXPECT_EQ(Caption(app_), "- Nullmate  -  ");
}

TEST_F(ChessAppTest, FileOnTheCommandLineSetsUpItsGameAndNamesTheCaption) {
    const QString path = MakeGameFile(QStringLiteral("my game.pgn"));
    ASSERT_TRUE(app_.InitInstance({path}));
    EXPECT_EQ(Caption(app_), "my game.pgn -  ");
    EXPECT_TRUE(SameBoard(app_.GetMainWnd()->GetActiveView()->GetBoard(), GameBoard()));
    // The list holds absolute paths, so an entry does not depend on the directory the program was
    // started from.
    EXPECT_EQ(app_.GetRecentFiles().GetEntries(), QStringList{QFileInfo(path).absoluteFilePath()});
    EXPECT_TRUE(messageBoxes_.shown.empty());
}

TEST_F(ChessAppTest, FileOnTheCommandLineThatIsNoGameIsReportedAndEndsTheProgram) {
    const QString path = MakeFile(QStringLiteral("notes"));
    EXPECT_FALSE(app_.InitInstance({path}));
    // A failed start shows in three ways: InitInstance returns false, the exit code is 1 and one
    // message names the path. The file must not enter the recent list either.
    EXPECT_EQ(app_.GetExitCode(), 1);
    ASSERT_EQ(messageBoxes_.shown.size(), 1u);
    EXPECT_EQ(messageBoxes_.shown[0].text.toStdString(),
              ("Format de fichier inattendu lors de l'accès à " + path + ".").toStdString());
    EXPECT_TRUE(app_.GetRecentFiles().GetEntries().isEmpty());
}

TEST_F(ChessAppTest, FileThatCannotBeOpenedIsReportedAndEndsTheProgram) {
    const QString unreadable = MakeFile(QStringLiteral("locked"));
    // Leaves only the right to write, so that the file exists but opening it for reading fails.
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    const QString missing = files_.filePath(QStringLiteral("no such file"));
    const struct {
        const char* name;
        QString path;
        QString message;
    } cases[] = {
        {"missing", missing, missing + " est introuvable."},
        {"directory", files_.path(), "Accès refusé à " + files_.path() + "."},
        {"unreadable", unreadable, "Accès refusé à " + unreadable + "."},
    };
    for (const auto& c : cases) {
        // Root may read the file whatever its permissions say, so that case would prove nothing
        // and is skipped. A directory can be readable too, but it is not a file, so its case still
        // runs.
        if (QFileInfo(c.path).isReadable() && QFileInfo(c.path).isFile()) continue; // root
        SCOPED_TRACE(c.name);
        CChessApp app;
        // The recorder belongs to the fixture and is shared by the cases; without clearing it the
        // count of one message would fail from the second case on.
        messageBoxes_.shown.clear();
        EXPECT_FALSE(app.InitInstance({c.path}));
        EXPECT_NE(app.GetExitCode(), 0);
        ASSERT_EQ(messageBoxes_.shown.size(), 1u);
        EXPECT_EQ(messageBoxes_.shown[0].kind, RecordingMessageBoxes::Kind::FileError);
        EXPECT_EQ(messageBoxes_.shown[0].text.toStdString(), c.message.toStdString());
        EXPECT_TRUE(app.GetRecentFiles().GetEntries().isEmpty());
        // A failed start may leave no main window at all or a hidden one. Either is accepted, but
        // not a visible one.
        EXPECT_FALSE(app.GetMainWnd() && app.GetMainWnd()->isVisible());
    }
}

// Only a regular file can be the document: a FIFO would wait for a writer, a device is no file.
TEST_F(ChessAppTest, NoRegularFileOnTheCommandLineIsRefusedWithoutWaiting) {
    const QString fifoPath = files_.filePath(QStringLiteral("game.sav"));
    // Opening a FIFO for reading normally blocks until someone opens it for writing. The helper
    // keeps a wrong open from hanging the test, and HadToUnblock() tells afterwards whether it had
    // to step in.
    UnblockingFifo fifo(fifoPath.toStdString());
    ASSERT_TRUE(fifo.Made());
    for (const QString& path : {fifoPath, QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(path.toStdString());
        CChessApp app;
        messageBoxes_.shown.clear();
        EXPECT_FALSE(app.InitInstance({path}));
        EXPECT_EQ(app.GetExitCode(), 1);
        ASSERT_EQ(messageBoxes_.shown.size(), 1u);
        EXPECT_EQ(messageBoxes_.shown[0].text.toStdString(),
                  ("Accès refusé à " + path + ".").toStdString());
        EXPECT_TRUE(app.GetRecentFiles().GetEntries().isEmpty());
    }
    EXPECT_FALSE(fifo.HadToUnblock()) << "the program waited for someone to write into the FIFO";
}

TEST_F(ChessAppTest, OpenRefusesAFifoWithoutWaiting) {
    const QString path = files_.filePath(QStringLiteral("game.sav"));
    UnblockingFifo fifo(path.toStdString());
    ASSERT_TRUE(fifo.Made());
    ASSERT_TRUE(app_.InitInstance({}));
    ModalWatcher watcher([&](QWidget* modal) {
        // This is the object name Qt's own file dialog gives its name field. Typing the full path
        // there avoids any dependence on the directory shown or on a selected row.
        auto* name = modal->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // A way out if the dialog stays open: after five seconds it is rejected and the test fails,
    // instead of waiting in the modal loop for ever.
    QTimer::singleShot(5000, [] {
        if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the dialog did not take the file";
            stuck->reject();
        }
    });
    app_.GetMainWnd()->OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(messageBoxes_.shown.size(), 1u);
    EXPECT_EQ(messageBoxes_.shown[0].text.toStdString(),
              ("Accès refusé à " + path + ".").toStdString());
    // A refused file must leave the document as it was, title included.
    EXPECT_EQ(Caption(app_), "- Nullmate  -  ");
    EXPECT_TRUE(app_.GetRecentFiles().GetEntries().isEmpty());
    EXPECT_FALSE(fifo.HadToUnblock()) << "Open waited for someone to write into the FIFO";
}

TEST_F(ChessAppTest, PrintRequestOpensTheFileAndEnds) {
    const QString path = MakeFile(QStringLiteral("print me"));
    for (const QString& flag : {QStringLiteral("-p"), QStringLiteral("/p")}) {
        SCOPED_TRACE(flag.toStdString());
        CChessApp app;
        // A print request makes InitInstance return false as a failed start does; only the exit
        // code 0 tells them apart. The file's text is no game, yet it gives the document its title
        // without an error.
        EXPECT_FALSE(app.InitInstance({flag, path}));
        EXPECT_EQ(app.GetExitCode(), 0);
        EXPECT_EQ(app.GetDocument()->GetTitle().toStdString(), "print me");
        EXPECT_FALSE(app.GetMainWnd()->isVisible());
    }
}

TEST_F(ChessAppTest, OpenShowsTheFrenchDialogAndSetsUpTheChosenGame) {
    const QString path = MakeGameFile(QStringLiteral("chosen"));
    ASSERT_TRUE(app_.InitInstance({}));
    CChessView* view = app_.GetMainWnd()->GetActiveView();
    // Moves the board away from the start position, so that the test begins from a game in
    // progress which the opened file has to replace.
    view->OnGameComputerStarts();
    const Board before = view->GetBoard();

    // Filled in by the watcher while the dialog is open and checked after the command has
    // returned.
    QString title;
    QStringList filters;
    bool listed = false;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        // "*.*" must not hide a name without a dot.
        dialog->setDirectory(files_.path());
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex dir = model->index(files_.path());
        // QFileSystemModel reads a directory in the background, so its rows appear some time after
        // setDirectory. Looking only once could miss a file that is about to be listed.
        listed = QTest::qWaitFor([&] {
            for (int row = 0; row < model->rowCount(dir); ++row)
                if (model->index(row, 0, dir).data().toString() == "chosen") return true;
            return false;
        });
        // As a user does: the full name typed into the name field, then Enter.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTimer::singleShot(5000, [] {
        if (auto* stuck = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "the dialog did not take the file";
            stuck->reject();
        }
    });
    app_.GetMainWnd()->OnCommand(ID_FILE_OPEN);

    EXPECT_EQ(title.toStdString(), "Ouvrir");
    EXPECT_EQ(filters, QStringList{QStringLiteral("Tous les fichiers (*.*)")});
    EXPECT_TRUE(listed) << "a file without extension must be listed";
    EXPECT_EQ(Caption(app_), "chosen -  ");
    // Guards the next check: had the board already shown the file's position, finding it there
    // would not prove that Open set it up.
    EXPECT_FALSE(SameBoard(before, GameBoard()));
    EXPECT_TRUE(SameBoard(view->GetBoard(), GameBoard())) << "the game in the file is set up";
    // The moves are taken over as well as the final position: e3 and g6 are two entries.
    EXPECT_EQ(view->Record().Game().Moves().size(), 2u);
    EXPECT_EQ(app_.GetRecentFiles().GetEntries(), QStringList{QFileInfo(path).absoluteFilePath()});
}

TEST_F(ChessAppTest, CancelledOpenChangesNothing) {
    ASSERT_TRUE(app_.InitInstance({}));
    ModalWatcher watcher([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    app_.GetMainWnd()->OnCommand(ID_FILE_OPEN);
    EXPECT_EQ(Caption(app_), "- Nullmate  -  ");
    EXPECT_TRUE(app_.GetRecentFiles().GetEntries().isEmpty());
}

TEST_F(ChessAppTest, FrameworkStringsAreFrench) {
    ASSERT_TRUE(app_.InitInstance({}));
    // translate() gives the source text back when it finds no translation, so "&Open" here would
    // mean that Qt's French texts were not loaded.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open").toStdString(), "&Ouvrir");
}

// The list lives in "<executable>.ini" in the XDG configuration directory and nowhere else.
TEST_F(ChessAppTest, RecentFilesKeepTheNewestFourInTheUsersConfigurationDirectory) {
    const QString profile = DefaultProfilePath();
    EXPECT_EQ(QFileInfo(profile).absolutePath(),
              QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).absolutePath());
    EXPECT_EQ(QFileInfo(profile).fileName(),
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".ini");

    QStringList opened;
    // The sixth name repeats the third. After a to e the list of four is e, d, c, b, with a
    // dropped; adding c again moves it to the front and gives c, e, d, b. A repeated file thus
    // takes no second place and pushes nothing out.
    for (const char* name : {"a", "b", "c", "d", "e", "c"})
        opened << MakeFile(name);
    {
        // Nothing here asks the list to save. Its entries must be in the profile by the end of
        // this block, because the second list knows only what it reads from there.
        CRecentFileList list(profile, 4);
        for (const QString& path : opened)
            list.Add(path);
    }
    CRecentFileList reread(profile, 4);
    reread.ReadList();
    const QStringList expected = {opened[5], opened[4], opened[3], opened[1]};
    EXPECT_EQ(reread.GetEntries(), expected);
    // Reads the file without the class, to pin the stored form: the keys count from 1, and File1
    // is the newest entry.
    EXPECT_EQ(QSettings(profile, QSettings::IniFormat).value("Recent File List/File1").toString(),
              opened[5]);
    EXPECT_TRUE(QDir::current().entryList(QDir::Files).isEmpty())
        << "nothing may be written to the current directory";
}

} // namespace
