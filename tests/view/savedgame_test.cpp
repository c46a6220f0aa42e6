// Save and Load of "game.sav": the 64 bytes of the board, all or nothing.
#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScreen>

#include "tests/view/viewfixture.h"
#include "session/gamestate.h"
#include "view/savedgame.h"

namespace {

// Returns the word "missing" when the file cannot be opened, so an absent file never compares
// equal to an empty one or to 64 board bytes.
QByteArray ReadSaved() {
    QFile file(QStringLiteral("game.sav"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

// The ASSERT macros need a void function and leave only this helper: after a failed write the
// calling test still runs on.
void WriteSaved(const QByteArray& bytes) {
    QFile file(QStringLiteral("game.sav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Copies the raw memory of the board, so the result stays valid after the board changes. The byte
// of a square is at file * 8 + rank.
QByteArray BytesOf(const Board& board) {
    return QByteArray(reinterpret_cast<const char*>(&board), sizeof board);
}

// The text must hold %1, which is replaced by the path of the saved game. It is decoded as UTF-8
// because of the accented letters.
QString Expected(const char* text) { return QString::fromUtf8(text).arg(SavedGamePath()); }

} // namespace

TEST_F(ViewTest, SaveWritesTheBoardsBytesFileByFile) {
    // Planted by hand so that the check for -1 below proves that Save clears the hint.
    gGameState.HintMove = {4, 6, 4, 4};
    view->OnGameSave();
    // Eight bytes for each file, rank 0 first, each side * 10 + kind. The first byte 0e is 14,
    // side 1 and kind 4; the 15 at index 6 is 21, side 2 and kind 1.
    EXPECT_EQ(ReadSaved().toHex(' ').toStdString(),
              "0e 0b 00 00 00 00 15 18 0c 0b 00 00 00 00 15 16 0d 0b 00 00 00 00 15 17 "
              "0f 0b 00 00 00 00 15 19 10 0b 00 00 00 00 15 1a 0d 0b 00 00 00 00 15 17 "
              "0c 0b 00 00 00 00 15 16 0e 0b 00 00 00 00 15 18");
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{"game.sav"}); // no temporary left
}

TEST_F(ViewTest, SaveThenLoadRestoresThePositionWithNoPast) {
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    const Board saved = view->GetBoard();
    view->OnGameSave();
    // Play goes on past the save and ends with a click on another pawn, so the board and history
    // to be replaced differ from the saved ones.
    ClickSquare(3, 6);
    ClickSquare(3, 5);
    ClickSquare(0, 6);
    view->OnGameAutoplay(); // the timer runs; Load stops it
    // Taken just before Load, which has to leave both values alone.
    const int freshGame = gGameState.FreshGame, side1Next = gGameState.Side1Next;
    view->OnGameLoad();
    EXPECT_EQ(view->GetBoard(), saved);
    EXPECT_EQ(gGameState.HistoryCount, 0);
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    EXPECT_EQ(gGameState.LastMoveSquare, NoSquare);
    EXPECT_FALSE(view->IsAutoplayTimerRunning());
    // Load stops the timer but does not reset this flag.
    EXPECT_EQ(gGameState.AutoplayOn, 1);
    EXPECT_EQ(gGameState.FreshGame, freshGame);
    EXPECT_EQ(gGameState.Side1Next, side1Next);
    EXPECT_TRUE(boxes.shown.empty());
    // With the history emptied, Undo has nothing to take back and cannot reach the game played
    // before Load.
    view->OnEditUndo();
    EXPECT_EQ(view->GetBoard(), saved);
}

TEST_F(ViewTest, SaveDuringAutoplayLetsItGoOn) {
    view->OnGameAutoplay();
    Tick();
    view->OnGameSave();
    EXPECT_TRUE(view->IsAutoplayTimerRunning());
    EXPECT_EQ(ReadSaved(), BytesOf(view->GetBoard()));
}

struct SaveFailure {
    const char* name;
    FailingFileSystem::Step step;
    int error;
    // Handed to FailAt with the step and the error. DiskFullMidway uses 10, so the failure falls
    // inside the 64 bytes.
    std::size_t bytesBeforeFailure;
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SaveFailure& c, std::ostream* out) { *out << c.name; }

class SaveFailureTest : public ViewTest, public testing::WithParamInterface<SaveFailure> {};

TEST_P(SaveFailureTest, IsReportedAndKeepsThePreviousFileWhole) {
    const SaveFailure& failure = GetParam();
    // This save must succeed, so it comes before FailAt: it makes the previous file that the
    // failing save has to keep.
    view->OnGameSave();
    const QByteArray previous = ReadSaved();
    // The move makes the board differ from the file; without it an overwritten file would hold the
    // same bytes and go unnoticed.
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    const Board board = view->GetBoard();
    files.FailAt(failure.step, failure.error, failure.bytesBeforeFailure);
    view->OnGameSave();
    EXPECT_EQ(FileErrors(), std::vector<QString>{Expected(failure.message)});
    EXPECT_EQ(ReadSaved(), previous);
    EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{"game.sav"});
    EXPECT_EQ(view->GetBoard(), board);
    // The move with its reply is one history entry, and the failed save leaves it there.
    EXPECT_EQ(gGameState.HistoryCount, 1);
}

using Step = FailingFileSystem::Step;
// Several errors share a message: EACCES and EROFS both read as access refused. NoProgress carries
// error 0, a write that gets nowhere without an error code, and is reported as a full disk. The
// generated names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    View, SaveFailureTest,
    testing::Values(
        SaveFailure{"ReadOnlyDirectory", Step::CreateTemporary, EACCES, 0, "Accès refusé à %1."},
        SaveFailure{"ReadOnlyFileSystem", Step::CreateTemporary, EROFS, 0, "Accès refusé à %1."},
        SaveFailure{"DirectoryGone", Step::CreateTemporary, ENOENT, 0, "%1 est introuvable."},
        SaveFailure{"DiskFullMidway", Step::Write, ENOSPC, 10,
                    "Disque plein lors de l'accès à %1."},
        SaveFailure{"NoProgress", Step::Write, 0, 0, "Disque plein lors de l'accès à %1."},
        SaveFailure{"FlushFails", Step::Flush, EIO, 0,
                    "Une erreur matérielle d'E/S s'est produite lors de l'accès à %1."},
        SaveFailure{"RenameFails", Step::Rename, EBUSY, 0,
                    "Une erreur inattendue s'est produite lors de l'accès à %1."}),
    [](const testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.name); });

struct LoadRefusal {
    const char* name;
    QByteArray file; // empty name of a case: no file at all
    // Tells NoFile from Empty, whose bytes are both empty.
    bool present;
    const char* message;
};
void PrintTo(const LoadRefusal& c, std::ostream* out) { *out << c.name; }

// Index 20 is file 2, rank 4 (2 * 8 + 4), empty at the start, so a bad value there adds one wrong
// square. StartBytesWith(0, 14) writes the value already there and gives the plain start board,
// for the cases where only the length is wrong.
QByteArray StartBytesWith(int index, char value) {
    QByteArray bytes = BytesOf(StartBoard());
    bytes[index] = value;
    return bytes;
}

// Each byte is a valid piece code here, so checking the squares one by one cannot refuse this
// board; the pieces have to be counted.
QByteArray SeventeenOfSide2() {
    QByteArray bytes = BytesOf(StartBoard());
    bytes[3] = 21; // a 17th side-2 piece on file 0, rank 3
    return bytes;
}

class LoadRefusalTest : public ViewTest, public testing::WithParamInterface<LoadRefusal> {};

TEST_P(LoadRefusalTest, IsReportedAndChangesNothingButTheHint) {
    const LoadRefusal& refusal = GetParam();
    if (refusal.present) WriteSaved(refusal.file);
    view->OnGameAutoplay();
    Tick();
    Tick();
    ClickSquare(3, 6);
    const Board board = view->GetBoard();
    // A copy taken before the hint is planted, to compare with after the refusal.
    const GameState before = gGameState;
    gGameState.HintMove = {0, 6, 0, 5};
    view->OnGameLoad();
    EXPECT_EQ(FileErrors(), std::vector<QString>{Expected(refusal.message)});
    EXPECT_EQ(view->GetBoard(), board);
    EXPECT_EQ(gGameState.HintMove.FromFile, -1);
    EXPECT_EQ(gGameState.HistoryCount, before.HistoryCount);
    EXPECT_EQ(gGameState.SelectedSquare, before.SelectedSquare);
    EXPECT_EQ(gGameState.LastMoveSquare, before.LastMoveSquare);
    EXPECT_EQ(gGameState.FreshGame, before.FreshGame);
    EXPECT_EQ(gGameState.Side1Next, before.Side1Next);
    EXPECT_EQ(gGameState.AutoplayOn, 1);
    // Unlike a Load that succeeds, a refused one lets autoplay run on.
    EXPECT_TRUE(view->IsAutoplayTimerRunning());
}

// A file that is too short, 0 or 10 bytes, is an unexpected end of file; one byte too many is a
// wrong format. The values at index 20 each break one rule: 17 is kind 7, 31 is side 3, 0xFF is
// negative, and 10 is side 1 with no kind.
INSTANTIATE_TEST_SUITE_P(
    View, LoadRefusalTest,
    testing::Values(LoadRefusal{"NoFile", {}, false, "%1 est introuvable."},
                    LoadRefusal{
                        "Empty", {}, true, "Fin de fichier inattendue lors de l'accès à %1."},
                    LoadRefusal{"TenBytes", StartBytesWith(0, 14).left(10), true,
                                "Fin de fichier inattendue lors de l'accès à %1."},
                    LoadRefusal{"SixtyFiveBytes", StartBytesWith(0, 14) + QByteArray(1, '\0'), true,
                                "Format de fichier inattendu lors de l'accès à %1."},
                    LoadRefusal{"KindSeven", StartBytesWith(20, 17), true,
                                "Format de fichier inattendu lors de l'accès à %1."},
                    LoadRefusal{"SideThree", StartBytesWith(20, 31), true,
                                "Format de fichier inattendu lors de l'accès à %1."},
                    LoadRefusal{"Negative", StartBytesWith(20, '\xFF'), true,
                                "Format de fichier inattendu lors de l'accès à %1."},
                    LoadRefusal{"KindZeroOfSide1", StartBytesWith(20, 10), true,
                                "Format de fichier inattendu lors de l'accès à %1."},
                    LoadRefusal{"SeventeenPieces", SeventeenOfSide2(), true,
                                "Format de fichier inattendu lors de l'accès à %1."}),
    [](const testing::TestParamInfo<LoadRefusal>& info) { return std::string(info.param.name); });

TEST_F(ViewTest, LoadReadErrorIsReportedAndChangesNothing) {
    // The file must exist, or Load would report it as not found before any read could fail.
    view->OnGameSave();
    ClickSquare(4, 6);
    ClickSquare(4, 4);
    const Board board = view->GetBoard();
    files.FailAt(FailingFileSystem::Step::Read, EIO);
    view->OnGameLoad();
    EXPECT_EQ(FileErrors(),
              std::vector<QString>{
                  Expected("Une erreur matérielle d'E/S s'est produite lors de l'accès à %1.")});
    EXPECT_EQ(view->GetBoard(), board);
    EXPECT_EQ(gGameState.HistoryCount, 1);
}

TEST_F(ViewTest, LoadTakesAnyPlayablePositionAsItStands) {
    // A board a game never reaches is still a position: both queens promoted, no kings.
    const Board odd = BoardFrom({
        "Q.......",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        ".......q",
    });
    // Written directly, not through Save. Only two bytes are not zero: index 0 holds 25 and index
    // 63 holds 15.
    WriteSaved(BytesOf(odd));
    view->OnGameLoad();
    EXPECT_EQ(view->GetBoard(), odd);
    EXPECT_TRUE(boxes.shown.empty());
}

namespace {

// The view's pixels as last painted on the screen, not a fresh drawing.
QImage OnScreen(QWidget* widget) {
    // A repaint is only queued until events are processed; without this the grab could show the
    // picture from before the command.
    QCoreApplication::processEvents(); // the paints that are due
    return widget->screen()->grabWindow(widget->winId()).toImage();
}

// Looks for the exact colour and stops at the first match. An empty image gives false.
bool ShowsGreen(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == Green) return true;
    return false;
}

} // namespace

TEST_F(ViewTest, LoadRepaintsTheHintAwayWhetherItTakesTheFileOrRefusesIt) {
    // The refused pass must come first, since the other one leaves game.sav behind.
    for (const bool fileThere : {false, true}) {
        SCOPED_TRACE(fileThere ? "taken" : "refused");
        // Saved before the hint is asked for, because Save clears the hint. The file then holds
        // the board already shown, so the hint's frames are what Load has to remove.
        if (fileThere) view->OnGameSave();
        view->OnGameHint();
        // Guards the last check, which would also pass if the hint had never reached the screen.
        ASSERT_TRUE(ShowsGreen(OnScreen(view.get())));
        view->OnGameLoad();
        // Holds in both passes: the first reports one error and the second must add none.
        EXPECT_EQ(FileErrors().size(), 1u) << "only the missing file is reported";
        EXPECT_FALSE(ShowsGreen(OnScreen(view.get()))) << "the hint's frames are still shown";
    }
}
