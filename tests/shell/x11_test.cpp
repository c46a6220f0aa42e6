// The window on a real X server: what the window manager is told and where a click lands at a
// fractional display scale. The X server and the tools come from x11_test.sh.
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <optional>

#include "engine/rules/board.h"
#include "engine/rules/movegen.h"
#include "platform/messageboxes.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"
#include "shell/commandids.h"

namespace {

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(10000)) << program.toStdString() << " did not finish";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The title the window manager shows: _NET_WM_NAME, or WM_NAME where that is not set.
QString TitleOnTheDesktop(WId window) {
    QString name = RunTool(QStringLiteral("xdotool"),
                           {QStringLiteral("getwindowname"), QString::number(window)});
    if (name.endsWith(QLatin1Char('\n'))) name.chop(1);
    return name;
}

using X11Test = ShellTest;

TEST_F(X11Test, FinishedGameBoxShowsNoCaptionOnTheDesktop) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    std::optional<QString> title;
    QString text;
    int buttons = 0;
    bool hasIcon = true;
    QWidget* parent = nullptr;
    ModalWatcher watcher([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        if (QTest::qWaitForWindowExposed(box)) title = TitleOnTheDesktop(box->winId());
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        hasIcon = box->icon() != QMessageBox::NoIcon;
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    DesktopMessageBoxes().ShowGameMessage(frame.GetActiveView(), QStringLiteral("I won!"));

    ASSERT_TRUE(title.has_value()) << "the box was never on the screen";
    EXPECT_TRUE(title->trimmed().isEmpty())
        << "the caption reads \"" << title->toStdString() << '"';
    EXPECT_EQ(text.toStdString(), "I won!");
    EXPECT_EQ(buttons, 1);
    EXPECT_FALSE(hasIcon);
    EXPECT_EQ(parent, frame.GetActiveView());
}

// Counts the presses the view gets; a click soon after another arrives as a double click.
class PressCounter : public QObject {
  public:
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) ++presses;
        return false;
    }
};

// At a display scale of 1.5 a screen pixel is two thirds of a board pixel, and some screen
// pixels start a third of a board pixel before a square's edge. A click belongs to the square
// in which the pixel starts, never to the one its middle is nearest to.
struct EdgeSweep {
    const char* name;
    bool across; // along rank 6 over the files' edges, or along file 3 over the ranks' edges
};
void PrintTo(const EdgeSweep& c, std::ostream* out) { *out << c.name; }

class EdgeSweepTest : public X11Test, public testing::WithParamInterface<EdgeSweep> {};

TEST_P(EdgeSweepTest, EachScreenPixelSelectsTheSquareItStartsIn) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CChessView* view = frame.GetActiveView();
    const double scale = view->devicePixelRatioF();
    ASSERT_EQ(scale, 1.5) << "x11_test.sh sets QT_SCALE_FACTOR";
    PressCounter counter;
    view->installEventFilter(&counter);

    const bool across = GetParam().across;
    const int s = GetSquareSize();
    const QPoint origin = view->mapToGlobal(QPoint(0, 0)); // in board pixels
    const int along = across ? origin.x() : origin.y();
    // The other coordinate: the middle of rank 6 or of file 3.
    const int fixedScreen = static_cast<int>(
        std::lround(((across ? origin.y() + 6 * s : origin.x() + 3 * s) + s / 2) * scale));
    for (int edge = 1; edge <= 8; ++edge) { // 8: the margin right of or below the board
        const int first = static_cast<int>(std::ceil((along + edge * s - 1) * scale));
        const int last = static_cast<int>(std::floor((along + edge * s + 1) * scale));
        for (int screen = first; screen <= last; ++screen) {
            const double boardPixel = screen / scale - along;
            const int square = static_cast<int>(boardPixel) / s;
            const int file = across ? square : 3, rank = across ? 6 : square;
            const bool piece =
                OnBoard(file, rank) && SideOf(view->GetBoard().cell[file][rank]) == Side2;
            SCOPED_TRACE(testing::Message()
                         << "board pixel " << boardPixel << ", square " << file << "," << rank);
            gGameState.SelectedSquare = NoSquare; // every click is a first click
            const int presses = counter.presses;
            const QPoint at = across ? QPoint(screen, fixedScreen) : QPoint(fixedScreen, screen);
            RunTool(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("1")});
            ASSERT_TRUE(QTest::qWaitFor([&] { return counter.presses > presses; }))
                << "the click did not reach the board";
            EXPECT_EQ(gGameState.SelectedSquare, piece ? MakeSquare(file, rank) : NoSquare);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(X11, EdgeSweepTest,
                         testing::Values(EdgeSweep{"FilesEdges", true},
                                         EdgeSweep{"RanksEdges", false}),
                         [](const testing::TestParamInfo<EdgeSweep>& info) {
                             return std::string(info.param.name);
                         });

// A drag with real X events at the display scale of 1.5, dropped on the last screen pixel of e4:
// that pixel starts in e4, a third of a board pixel before e3, which is a target too.
TEST_F(X11Test, DropOnTheLastScreenPixelOfATargetLandsInIt) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CChessView* view = frame.GetActiveView();
    const double scale = view->devicePixelRatioF();
    ASSERT_EQ(scale, 1.5) << "x11_test.sh sets QT_SCALE_FACTOR";
    const int s = GetSquareSize();
    const QPoint origin = view->mapToGlobal(QPoint(0, 0)); // in board pixels
    const auto screen = [&](double boardX, double boardY) {
        return QStringList{QString::number(std::lround((origin.x() + boardX) * scale)),
                           QString::number(std::lround((origin.y() + boardY) * scale))};
    };
    const int lastRow = static_cast<int>(std::ceil((origin.y() + 5 * s) * scale)) - 1;
    ASSERT_LT(lastRow / scale - origin.y(), 5 * s);
    ASSERT_GT(lastRow / scale - origin.y(), 5 * s - 1) << "a pixel that rounds into e3";
    const QString x = QString::number(std::lround((origin.x() + 4 * s + s / 2) * scale));
    RunTool(QStringLiteral("xdotool"),
            QStringList{QStringLiteral("mousemove")} + screen(4 * s + s / 2, 6 * s + s / 2) +
                QStringList{QStringLiteral("mousedown"), QStringLiteral("1"),
                            QStringLiteral("mousemove")} +
                screen(4 * s + s / 2, 5 * s + s / 2) +
                QStringList{QStringLiteral("mousemove"), x, QString::number(lastRow),
                            QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([] { return gGameState.HistoryCount == 1; }))
        << "the drop made no move";
    EXPECT_EQ(view->GetBoard().cell[4][4], Side2 * 10 + Pawn);
    EXPECT_EQ(view->GetBoard().cell[4][5], 0);
}

// A board of any size on a real X server: the window manager's resize reaches the board, and a
// click in the middle of a square of the new size selects that square.
TEST_F(X11Test, ResizedWindowOfAnySizeGetsLargerSquaresThatTakeClicks) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.FindMenuItem(ID_OPTIONS_ANYSIZE)->trigger();
    CChessView* view = frame.GetActiveView();
    const double scale = view->devicePixelRatioF();
    frame.move(0, 0); // the whole window stays on the 1024 x 768 screen
    // 480 x 500 board pixels, in screen pixels.
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("windowsize"), QString::number(frame.winId()),
             QString::number(std::lround(480 * scale)), QString::number(std::lround(500 * scale))});
    ASSERT_TRUE(QTest::qWaitFor([] { return GetSquareSize() > SmallBoard; }))
        << "the resize did not reach the board";
    QTest::qWait(300); // the window's new geometry settles before the click is aimed
    const int s = GetSquareSize();
    EXPECT_EQ(s, FittedSquareSize(view->width(), view->height()));
    EXPECT_EQ(s, (480 - 2 * CMainFrame::ClientEdge) / 8);
    const QPoint centre = view->mapToGlobal(QPoint(4 * s + s / 2, 6 * s + s / 2));
    RunTool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(std::lround(centre.x() * scale)),
             QString::number(std::lround(centre.y() * scale)), QStringLiteral("click"),
             QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([] { return gGameState.SelectedSquare != NoSquare; }))
        << "no selection; squares of " << s << ", clicked at " << centre.x() << "," << centre.y();
    EXPECT_EQ(gGameState.SelectedSquare, MakeSquare(4, 6));
}

// A game as Black on a real X server: Ctrl+B from the keyboard, the computer's first move, and
// the player's two clicks on the turned board, where e7 is drawn at the screen square of d2.
TEST_F(X11Test, GameAsBlackIsPlayedByClicksOnTheTurnedBoard) {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.move(0, 0);
    CChessView* view = frame.GetActiveView();
    const double scale = view->devicePixelRatioF();
    QTest::qWait(300);
    RunTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                        QString::number(frame.winId()), QStringLiteral("key"),
                                        QStringLiteral("ctrl+b")});
    ASSERT_TRUE(QTest::qWaitFor([view] {
        return view->Session().PlayerSide() == Side1 && view->Record().Game().Moves().size() == 1;
    })) << "no game as Black with White's first move";
    const int s = GetSquareSize();
    const auto click = [&](int file, int rank) {
        const QPoint at = view->Orientation().ScreenSquare(file, rank);
        const QPoint centre = view->mapToGlobal(QPoint(at.x() * s + s / 2, at.y() * s + s / 2));
        RunTool(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(std::lround(centre.x() * scale)),
                 QString::number(std::lround(centre.y() * scale)), QStringLiteral("click"),
                 QStringLiteral("1")});
    };
    EXPECT_EQ(view->Orientation().ScreenSquare(4, 1), QPoint(3, 6)) << "e7 where d2 would be";
    // White's first move may have offered a capture; then the test plays that instead.
    MoveList moves;
    ASSERT_GE(GenerateMoves(&view->GetBoard(), moves, Side1), 0);
    const PackedMove move = moves[0];
    click(MoveFromFile(move), MoveFromRank(move));
    ASSERT_TRUE(QTest::qWaitFor([] { return gGameState.SelectedSquare != NoSquare; }));
    click(MoveToFile(move), MoveToRank(move));
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->Record().Game().Moves().size() >= 3; }))
        << "the player's move or the reply did not come";
    EXPECT_EQ(view->Record().Game().Moves()[1], move);
}

} // namespace
