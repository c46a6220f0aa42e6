// The whole program, off screen, under a long run of random events from fixed seeds: clicks
// anywhere, every menu item and key, autoplay ticks, saved games good and bad, with dialogs
// closed as soon as they open, the clipboard filled with games good and bad. After every event
// the game must still be a sound position with a consistent selection, history, record, menu
// and window.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/rules/boardcheck.h"
#include "engine/rules/evaluate.h"
#include "engine/notation/fen.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"
#include "platform/seams.h"
#include "platform/testdoubles.h"
#include "shell/chessapp.h"
#include "shell/commandids.h"
#include "shell/mainframe.h"
#include "tests/support/processstate.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"
#include "session/movehistory.h"
#include "view/movelistpanel.h"

namespace {

const std::array kMenuCommands = {
    ID_FILE_NEW,           ID_GAME_COMPUTERSTARTS, ID_GAME_SAVE,          ID_GAME_LOAD,
    ID_GAME_AUTOPLAY,      ID_GAME_STOP,           ID_GAME_HINT,          ID_APP_EXIT,
    ID_EDIT_UNDO,          ID_LEVEL_EASY,          ID_LEVEL_MEDIUM,       ID_LEVEL_HARD,
    ID_RULES_KINGMUSTDIE,  ID_RULES_ALLMUSTDIE,    ID_OPTIONS_SMALLBOARD, ID_OPTIONS_MEDIUMBOARD,
    ID_OPTIONS_LARGEBOARD, ID_OPTIONS_STANDARDSET, ID_OPTIONS_EXTRASET,   ID_APP_ABOUT,
    ID_FILE_OPEN,          ID_FILE_SAVE_AS,        ID_EDIT_REDO,          ID_EDIT_COPY,
    ID_EDIT_COPYPOSITION,  ID_EDIT_PASTE,          ID_OPTIONS_MOVELIST,
};

struct Key {
    QKeyCombination key;
    const char* name;
};

const std::array kKeys = {
    Key{Qt::CTRL | Qt::Key_A, "Ctrl+A"},
    Key{Qt::CTRL | Qt::Key_C, "Ctrl+C"},
    Key{Qt::CTRL | Qt::Key_H, "Ctrl+H"},
    Key{Qt::CTRL | Qt::Key_N, "Ctrl+N"},
    Key{Qt::CTRL | Qt::Key_O, "Ctrl+O"},
    Key{Qt::CTRL | Qt::Key_Q, "Ctrl+Q"},
    Key{Qt::CTRL | Qt::Key_S, "Ctrl+S"},
    Key{Qt::CTRL | Qt::Key_V, "Ctrl+V"},
    Key{Qt::ALT | Qt::Key_Backspace, "Alt+Backspace"},
    Key{Qt::SHIFT | Qt::Key_Delete, "Shift+Del"},
    Key{QKeyCombination(Qt::Key_F1), "F1"},
    Key{QKeyCombination(Qt::Key_F2), "F2"},
    Key{QKeyCombination(Qt::Key_F3), "F3"},
    Key{QKeyCombination(Qt::Key_F6), "F6"},
    Key{Qt::SHIFT | Qt::Key_F6, "Shift+F6"},
    Key{Qt::CTRL | Qt::Key_Insert, "Ctrl+Ins"},
    Key{Qt::SHIFT | Qt::Key_Insert, "Shift+Ins"},
    Key{Qt::CTRL | Qt::Key_X, "Ctrl+X"},
    Key{Qt::CTRL | Qt::Key_Y, "Ctrl+Y"},
    Key{Qt::CTRL | Qt::SHIFT | Qt::Key_C, "Ctrl+Shift+C"},
    Key{Qt::CTRL | Qt::SHIFT | Qt::Key_S, "Ctrl+Shift+S"},
    Key{Qt::CTRL | Qt::Key_Z, "Ctrl+Z"},
};

const QStringList kGameMessages = {"I won!", "You won!", "Black wins!", "White wins!"};

// A small, fixed generator: the same seed gives the same run with every standard library.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    int Below(int n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<int>(state_ % static_cast<std::uint64_t>(n));
    }
    bool OneIn(int n) { return Below(n) == 0; }

  private:
    std::uint64_t state_;
};

// Closes every dialog as soon as it is up, as a user who presses Escape (or, for the Open
// dialog now and then, picks a file) would.
class DialogCloser : public QObject {
  public:
    explicit DialogCloser(Random* random) : random_(random) {}
    int shown = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isModal()) {
            ++shown;
            const bool pick = random_->OneIn(2);
            QTimer::singleShot(0, dialog, [dialog, pick] {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                // Save As is only ever cancelled: writing over notes.txt would ask first.
                if (files && pick && files->acceptMode() == QFileDialog::AcceptOpen &&
                    QFile::exists(QStringLiteral("notes.txt"))) {
                    files->selectFile(QDir::current().absoluteFilePath("notes.txt"));
                    dialog->accept(); // QFileDialog hides it; QDialog offers it
                } else {
                    dialog->reject();
                }
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    Random* random_;
};

struct MonkeyRun {
    const char* name;
    std::uint64_t seed;
    int events;
};
void PrintTo(const MonkeyRun& run, std::ostream* out) { *out << run.name; }

class MonkeyTest : public testing::TestWithParam<MonkeyRun> {
  protected:
    void SetUp() override;
    void TearDown() override;

    // One random event; false once a check has failed.
    bool Step();
    bool Check(const char* after);
    std::string Context(const char* after) const;

    void ClickView(QPoint pixel, Qt::MouseButton button);
    void ClickAnywhere(Qt::MouseButton button);
    void SelectPlayerPiece();
    void ClickATarget();
    void Tick();
    void Command(int id);
    void PressKey(const Key& key);
    void PrepareSavedGame();
    void PrepareClipboard();
    void KeepSearchesShallow();
    void Note(const std::string& event);

    std::unique_ptr<Random> random;
    RecordingMessageBoxes boxes;
    InstantSleeper sleeper;
    FailingFileSystem files;
    MemoryClipboard clipboard; // the desktop's may be shared with other programs
    QTemporaryDir directory;
    QTemporaryDir config;
    QString previousDirectory;
    std::unique_ptr<DialogCloser> closer;
    std::unique_ptr<CChessApp> app;
    CMainFrame* frame = nullptr;
    CChessView* view = nullptr;
    std::deque<std::string> recent; // the last events, for a failure's report
    std::vector<Board> seen;        // sound positions met, for good saved games
    int eventNumber = 0;
    int deepEventsLeft = 0; // events until the level goes back to Easy
    int nestedTicks = 0;
    // What the saved game now holds, as the monkey last wrote it: good bytes load exactly.
    enum class SavedKind { Good, Bad, Missing } savedKind = SavedKind::Missing;
    QByteArray savedBytes;
    std::array<int, 9> counts{}; // events of each kind, for the record
    int gameMessages = 0;
};

void MonkeyTest::SetUp() {
    ResetProcessState();
    random = std::make_unique<Random>(GetParam().seed);
    Platform().messageBoxes = &boxes;
    Platform().sleeper = &sleeper;
    Platform().fileSystem = &files;
    Platform().clipboard = &clipboard;
    previousDirectory = QDir::currentPath();
    QDir::setCurrent(directory.path());
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8()); // the recent-file list goes here
    QFile notes(QStringLiteral("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("a file for Open\n");
    notes.close();
    qApp->setQuitOnLastWindowClosed(false);
    closer = std::make_unique<DialogCloser>(random.get());
    qApp->installEventFilter(closer.get());

    app = std::make_unique<CChessApp>();
    ASSERT_TRUE(app->InitInstance({}));
    frame = app->GetMainWnd();
    view = frame->GetActiveView();
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));

    // While a finished game is announced the timer may still tick (a click can end a game
    // during autoplay); such ticks must leave the finished game alone.
    boxes.whileUp = [this] {
        if (!view->IsAutoplayTimerRunning() || nestedTicks > 0 ||
            boxes.shown.back().kind != RecordingMessageBoxes::Kind::Game)
            return;
        ++nestedTicks;
        const Board before = view->GetBoard();
        QTimerEvent tick(view->AutoplayTimerId());
        QCoreApplication::sendEvent(view, &tick);
        EXPECT_TRUE(std::memcmp(&before, &view->GetBoard(), sizeof(Board)) == 0)
            << "a tick moved while a finished game was announced";
        --nestedTicks;
    };
}

void MonkeyTest::TearDown() {
    if (closer) qApp->removeEventFilter(closer.get());
    app.reset();
    closer.reset();
    QDir::setCurrent(previousDirectory);
    ResetProcessState();
}

void MonkeyTest::Note(const std::string& event) {
    recent.push_back(std::to_string(eventNumber) + ": " + event);
    if (recent.size() > 12) recent.pop_front();
}

void MonkeyTest::ClickView(QPoint pixel, Qt::MouseButton button) {
    std::ostringstream text;
    text << (button == Qt::LeftButton ? "left" : "right") << " click " << pixel.x() << ","
         << pixel.y();
    Note(text.str());
    QTest::mouseClick(view, button, Qt::NoModifier, pixel);
}

// Anywhere in the window below the menu bar: the squares, the view's margin, the frame's edge.
void MonkeyTest::ClickAnywhere(Qt::MouseButton button) {
    const int top = view->geometry().top() - CMainFrame::ClientEdge;
    const QPoint inFrame(random->Below(frame->width()), top + random->Below(frame->height() - top));
    const QPoint inView = view->mapFrom(frame, inFrame);
    if (view->rect().contains(inView)) {
        ClickView(inView, button);
        return;
    }
    Note("click on the frame's edge");
    QTest::mouseClick(frame, button, Qt::NoModifier, inFrame);
}

// Clicks that play: a piece of side 2, then one of its targets; games then run to their end.
void MonkeyTest::SelectPlayerPiece() {
    const Board& board = view->GetBoard();
    std::vector<QPoint> pieces;
    MoveList moves;
    const int last = GenerateMoves(&board, moves, Side2);
    if (last >= 0 && !random->OneIn(5)) {
        const PackedMove move = moves[random->Below(last + 1)];
        pieces.emplace_back(MoveFromFile(move), MoveFromRank(move));
    }
    for (int f = 0; f < 8 && pieces.empty(); ++f)
        for (int r = 0; r < 8; ++r)
            if (SideOf(board.cell[f][r]) == Side2) pieces.emplace_back(f, r);
    if (pieces.empty()) return ClickAnywhere(Qt::LeftButton);
    const QPoint square =
        pieces[static_cast<std::size_t>(random->Below(static_cast<int>(pieces.size())))];
    const int s = GetSquareSize();
    ClickView(QPoint(s * square.x() + random->Below(s), s * square.y() + random->Below(s)),
              Qt::LeftButton);
}

void MonkeyTest::ClickATarget() {
    const int count = gGameState.TargetCount;
    if (gGameState.SelectedSquare == NoSquare || count == 0) return SelectPlayerPiece();
    const PackedMove move = gGameState.TargetMoves[random->Below(count)];
    const int s = GetSquareSize();
    ClickView(
        QPoint(s * MoveToFile(move) + random->Below(s), s * MoveToRank(move) + random->Below(s)),
        Qt::LeftButton);
}

void MonkeyTest::Tick() {
    if (!view->IsAutoplayTimerRunning()) {
        Note("events processed"); // no tick can come: the timer is stopped
        QCoreApplication::processEvents();
        return;
    }
    Note("tick");
    QTimerEvent tick(view->AutoplayTimerId());
    QCoreApplication::sendEvent(view, &tick);
}

void MonkeyTest::Command(int id) {
    QAction* item = frame->FindMenuItem(id);
    ASSERT_NE(item, nullptr) << id;
    Note("menu " + item->text().toStdString());
    if (id == ID_LEVEL_HARD) deepEventsLeft = 2;
    if (id == ID_LEVEL_MEDIUM) deepEventsLeft = 25;
    item->trigger();
}

void MonkeyTest::PressKey(const Key& key) {
    // A closed dialog leaves no window active; keys reach the shortcuts of the active one.
    if (QApplication::activeWindow() != frame) QApplication::setActiveWindow(frame);
    EXPECT_EQ(QApplication::activeWindow(), frame);
    Note(std::string("key ") + key.name);
    QTest::keyClick(frame, key.key.key(), key.key.keyboardModifiers());
}

// A good, a short, a damaged or no saved game, for the next Load.
void MonkeyTest::PrepareSavedGame() {
    Board good = seen.empty()
                     ? view->GetBoard()
                     : seen[static_cast<std::size_t>(random->Below(static_cast<int>(seen.size())))];
    QByteArray bytes(reinterpret_cast<const char*>(&good), sizeof good);
    switch (random->Below(5)) {
    case 0:
        Note("saved game: good");
        savedKind = SavedKind::Good;
        break;
    case 1:
        Note("saved game: short");
        bytes.truncate(random->Below(64));
        savedKind = SavedKind::Bad;
        break;
    case 2:
        Note("saved game: a byte that is no piece code");
        bytes[random->Below(64)] = static_cast<char>(
            std::array{7, 10, 17, 20, 27, 31, 99, 127, 128, 255}[random->Below(10)]);
        savedKind = SavedKind::Bad;
        break;
    case 3:
        Note("saved game: long or crowded");
        if (random->OneIn(2)) {
            bytes += QByteArray(1 + random->Below(100), '\0');
        } else {
            for (int i = 0; i < 64; ++i)
                bytes[i] = static_cast<char>(i < 17 ? 11 : 0);
        }
        savedKind = SavedKind::Bad;
        break;
    default:
        Note("saved game: missing");
        QFile::remove(QStringLiteral("game.sav"));
        savedKind = SavedKind::Missing;
        savedBytes.clear();
        return;
    }
    QFile file(QStringLiteral("game.sav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    savedBytes = bytes;
}

// A game or position on the clipboard for the next Paste: the game in play cut short, a FEN
// of a position met, a FEN spoilt, or text that is no game.
void MonkeyTest::PrepareClipboard() {
    switch (random->Below(4)) {
    case 0:
        Note("clipboard: this game cut short");
        clipboard.text = view->GamePgn();
        clipboard.text.truncate(random->Below(static_cast<int>(clipboard.text.size()) + 1));
        break;
    case 1: {
        Note("clipboard: a position met");
        const Board board =
            seen.empty()
                ? view->GetBoard()
                : seen[static_cast<std::size_t>(random->Below(static_cast<int>(seen.size())))];
        FenPosition position;
        position.board = board;
        position.sideToMove = random->OneIn(2) ? Side1 : Side2;
        clipboard.text = QString::fromStdString(WriteFen(position));
        break;
    }
    case 2:
        Note("clipboard: a spoilt position");
        clipboard.text = view->PositionFen();
        clipboard.text[random->Below(static_cast<int>(clipboard.text.size()))] = QLatin1Char('9');
        break;
    default:
        Note("clipboard: no game");
        clipboard.text = QStringLiteral("a note");
        break;
    }
}

// Deep levels are tried, but only for a few events at a time: a search at Hard takes seconds.
void MonkeyTest::KeepSearchesShallow() {
    if (GetSearchDepth() == 2 || --deepEventsLeft > 0) return;
    Command(ID_LEVEL_EASY);
}

bool MonkeyTest::Step() {
    ++eventNumber;
    const Board before = view->GetBoard();
    const int historyBefore = gGameState.HistoryCount;
    Board newest{};
    if (historyBefore > 0)
        for (int f = 0; f < 8; ++f)
            for (int r = 0; r < 8; ++r)
                newest.cell[f][r] = static_cast<PieceCode>(MoveHistory.Slot[historyBefore][f][r]);
    const std::size_t boxesBefore = boxes.shown.size();
    bool undo = false, load = false;

    const int roll = random->Below(1000);
    if (roll < 150) {
        ClickAnywhere(Qt::LeftButton);
        counts[0]++;
    } else if (roll < 600) {
        // Mostly a first click on a piece, then one of its targets: games get played out.
        if (gGameState.SelectedSquare != NoSquare && !random->OneIn(8))
            ClickATarget();
        else
            SelectPlayerPiece();
        counts[1]++;
    } else if (roll < 630) {
        ClickAnywhere(Qt::RightButton);
        counts[2]++;
    } else if (roll < 800) {
        Tick();
        counts[3]++;
    } else if (roll < 900) {
        // Every item; Hard and Medium a little rarer, Quit and About rarer still.
        int id = kMenuCommands[static_cast<std::size_t>(random->Below(kMenuCommands.size()))];
        if ((id == ID_LEVEL_HARD && !random->OneIn(8)) ||
            (id == ID_LEVEL_MEDIUM && !random->OneIn(2)) ||
            ((id == ID_APP_EXIT || id == ID_APP_ABOUT) && !random->OneIn(4)))
            id = ID_EDIT_UNDO;
        if (id == ID_GAME_HINT && GetSearchDepth() == 6) id = ID_GAME_STOP;
        undo = id == ID_EDIT_UNDO;
        load = id == ID_GAME_LOAD;
        Command(id);
        counts[4]++;
    } else if (roll < 980) {
        Key key = kKeys[static_cast<std::size_t>(random->Below(kKeys.size()))];
        const QString name = QString::fromLatin1(key.name);
        if ((name == "Ctrl+Q" || name == "F1" || name == "Ctrl+O") && !random->OneIn(4))
            key = kKeys.back(); // Ctrl+Z
        if (name == "Ctrl+H" && GetSearchDepth() == 6) key = kKeys.back();
        undo = QString::fromLatin1(key.name) == "Ctrl+Z" ||
               QString::fromLatin1(key.name) == "Alt+Backspace";
        load = QString::fromLatin1(key.name) == "F3";
        PressKey(key);
        counts[5]++;
    } else if (roll < 990) {
        PrepareSavedGame();
        Command(ID_GAME_LOAD);
        load = true;
        counts[6]++;
    } else {
        PrepareClipboard();
        Command(ID_EDIT_PASTE);
        counts[7]++;
    }
    if (HasFailure()) return false;
    for (std::size_t k = boxesBefore; k < boxes.shown.size(); ++k) {
        const auto& box = boxes.shown[k];
        if (box.kind == RecordingMessageBoxes::Kind::Game) {
            ++gameMessages;
            EXPECT_TRUE(kGameMessages.contains(box.text)) << box.text.toStdString();
        } else {
            EXPECT_TRUE(box.text.contains(QStringLiteral("game.sav")) ||
                        box.text.contains(QStringLiteral("notes.txt")) ||
                        box.text.contains(QStringLiteral("presse-papiers")))
                << box.text.toStdString();
        }
    }
    if (!frame->isVisible()) {
        Note("the window was closed; shown again");
        frame->show();
        QApplication::setActiveWindow(frame);
    }
    // The paints the event asked for. Posted events only: the autoplay timer's real ticks
    // would make a run depend on the machine's speed, so ticks come from the monkey alone.
    QCoreApplication::sendPostedEvents();

    if (!Check("the event")) return false;
    // Undo gives back the newest stored position; an empty history leaves the board alone.
    if (undo && boxes.shown.size() == boxesBefore) {
        if (historyBefore > 0) {
            EXPECT_TRUE(std::memcmp(&newest, &view->GetBoard(), sizeof(Board)) == 0)
                << Context("an undo");
            EXPECT_EQ(gGameState.HistoryCount, historyBefore - 1) << Context("an undo");
        } else {
            EXPECT_TRUE(std::memcmp(&before, &view->GetBoard(), sizeof(Board)) == 0)
                << Context("an undo");
        }
    }
    // A good saved game loads byte for byte; anything else is refused with a report.
    if (load) {
        const bool refused = boxes.shown.size() > boxesBefore &&
                             boxes.shown.back().kind == RecordingMessageBoxes::Kind::FileError;
        if (savedKind == SavedKind::Good) {
            EXPECT_FALSE(refused) << "a good saved game was refused; " << Context("a load");
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&view->GetBoard()), 64), savedBytes)
                << Context("a load");
            EXPECT_EQ(gGameState.HistoryCount, 0) << Context("a load");
        } else {
            EXPECT_TRUE(refused) << "a bad or missing saved game was taken; " << Context("a load");
            EXPECT_TRUE(std::memcmp(&before, &view->GetBoard(), sizeof(Board)) == 0)
                << Context("a load");
        }
    }
    // Save makes the file good (or reports why not).
    if (QFile::exists(QStringLiteral("game.sav"))) {
        QFile file(QStringLiteral("game.sav"));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray now = file.readAll();
            if (now != savedBytes || savedKind == SavedKind::Missing) {
                Board b;
                EXPECT_FALSE(BoardFromBytes(reinterpret_cast<const unsigned char*>(now.constData()),
                                            static_cast<std::size_t>(now.size()), &b))
                    << "Save wrote a file that is no sound position";
                savedKind = SavedKind::Good;
                savedBytes = now;
            }
        }
    }
    if (!CheckBoard(view->GetBoard()) && (seen.size() < 200 || random->OneIn(50)))
        seen.push_back(view->GetBoard());
    if (boxes.shown.size() > 1000) boxes.shown.clear();
    KeepSearchesShallow();
    return !HasFailure() && Check("the level's reset");
}

std::string MonkeyTest::Context(const char* after) const {
    std::ostringstream where;
    where << "seed " << GetParam().seed << ", event " << eventNumber << ", after " << after
          << "; the last events:\n";
    for (const std::string& e : recent)
        where << "  " << e << '\n';
    return where.str();
}

bool MonkeyTest::Check(const char* after) {
    const std::string context = Context(after);
    const Board& board = view->GetBoard();
    if (const auto fault = CheckBoard(board)) {
        ADD_FAILURE() << *fault << "\n" << context;
        return false;
    }
    const int count = gGameState.HistoryCount;
    EXPECT_TRUE(count >= 0 && count <= HistoryCapacity) << count << "\n" << context;

    const SquareRef selected = gGameState.SelectedSquare;
    if (selected != NoSquare) {
        const int f = SquareFile(selected), r = SquareRank(selected);
        if (!OnBoard(f, r) || SideOf(board.cell[f][r]) != Side2) {
            ADD_FAILURE() << "selected " << selected << " is no piece of side 2\n" << context;
            return false;
        }
        MoveList targets;
        int expected = 0;
        ListPieceTargets(&board, f, r, targets, &expected);
        EXPECT_EQ(gGameState.TargetCount, expected) << context;
        for (int k = 0; k < expected && k < gGameState.TargetCount; ++k)
            EXPECT_EQ(gGameState.TargetMoves[k], targets[k]) << "target " << k << "\n" << context;
    }
    const SquareRef last = gGameState.LastMoveSquare;
    EXPECT_TRUE(last == NoSquare || OnBoard(SquareFile(last), SquareRank(last))) << context;
    const HintSquares& hint = gGameState.HintMove;
    if (hint.FromFile >= 0) {
        EXPECT_TRUE(OnBoard(hint.FromFile, hint.FromRank) && OnBoard(hint.ToFile, hint.ToRank))
            << context;
    }

    // The window fits the board, and the menus show the settings in force.
    const int s = GetSquareSize();
    EXPECT_TRUE(s == SmallBoard || s == MediumBoard || s == LargeBoard) << context;
    const int side = 8 * s + CMainFrame::ViewMargin;
    EXPECT_EQ(view->size(), QSize(side, side)) << context;
    const bool moveList = frame->GetMoveList() && !frame->GetMoveList()->isHidden();
    const int room = moveList ? CMainFrame::MoveListGap + CMainFrame::MoveListWidth : 0;
    EXPECT_EQ(frame->width(), side + 2 * CMainFrame::ClientEdge + room) << context;
    EXPECT_EQ(frame->height(),
              frame->menuBar()->heightForWidth(frame->width()) + side + 2 * CMainFrame::ClientEdge)
        << context;
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize()) << "the window cannot be resized\n"
                                                          << context;
    auto checked = [this](int id) { return frame->FindMenuItem(id)->isChecked(); };
    EXPECT_EQ(checked(ID_LEVEL_EASY), GetSearchDepth() == 2) << context;
    EXPECT_EQ(checked(ID_LEVEL_MEDIUM), GetSearchDepth() == 4) << context;
    EXPECT_EQ(checked(ID_LEVEL_HARD), GetSearchDepth() == 6) << context;
    EXPECT_EQ(checked(ID_RULES_KINGMUSTDIE), GetRulesVariant() == KingMustDie) << context;
    EXPECT_EQ(checked(ID_OPTIONS_SMALLBOARD), s == SmallBoard) << context;
    EXPECT_EQ(checked(ID_OPTIONS_LARGEBOARD), s == LargeBoard) << context;
    EXPECT_EQ(checked(ID_OPTIONS_STANDARDSET), GetPieceSet() == StandardSet) << context;
    EXPECT_EQ(checked(ID_OPTIONS_MOVELIST), moveList) << context;

    // The record replays to the board shown; a finished game still shown ends where it ended.
    const GameRecordKeeper& record = view->Record();
    EXPECT_TRUE(std::memcmp(&record.Current().board, &board, sizeof(Board)) == 0)
        << "the record stands elsewhere than the board\n"
        << context;
    if (record.Game().Result() == 0) {
        const Board replayed = record.Game().Current().board;
        EXPECT_TRUE(std::memcmp(&replayed, &board, sizeof(Board)) == 0)
            << "the game's moves do not lead to the board\n"
            << context;
    }
    if (moveList) {
        EXPECT_EQ(frame->GetMoveList()->toPlainText().split('\n').size(),
                  std::max<qsizetype>(1, MoveListLines(record.Game()).size()))
            << context;
    }

    return !HasFailure();
}

TEST_P(MonkeyTest, EveryEventLeavesASoundGame) {
    for (int k = 0; k < GetParam().events; ++k)
        if (!Step()) break;
    RecordProperty("events", eventNumber);
    std::ostringstream tally;
    tally << "events " << eventNumber << ": clicks " << counts[0] << ", playing clicks "
          << counts[1] << ", right clicks " << counts[2] << ", ticks " << counts[3] << ", menu "
          << counts[4] << ", keys " << counts[5] << ", loads of prepared files " << counts[6]
          << ", pastes of prepared text " << counts[7] << ", dialogs closed " << closer->shown
          << ", games finished " << gameMessages;
    std::printf("%s\n", tally.str().c_str());
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Hardening, MonkeyTest,
                         testing::Values(MonkeyRun{"Seed1", 1, 10000}, MonkeyRun{"Seed2", 2, 10000},
                                         MonkeyRun{"Seed3", 3, 10000}, MonkeyRun{"Seed4", 4, 10000},
                                         MonkeyRun{"Seed5", 5, 10000}, MonkeyRun{"Seed6", 6, 10000},
                                         MonkeyRun{"Seed7", 7, 10000}, MonkeyRun{"Seed8", 8, 10000},
                                         MonkeyRun{"Seed9", 9, 10000},
                                         MonkeyRun{"Seed10", 10, 10000}),
                         [](const testing::TestParamInfo<MonkeyRun>& info) {
                             return std::string(info.param.name);
                         });
