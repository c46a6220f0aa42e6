// The turned board, in a game as Black or with Flip board: a click, a drag and the keyboard
// cursor reach the square drawn under them, and every piece and frame is drawn on the square
// it belongs to, at each board size.
#include <functional>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "engine/notation/notation.h"
#include "session/gamestate.h"
#include "tests/view/viewfixture.h"
#include "view/displaysettings.h"
#include "view/inputmarks.h"

namespace {

struct Orientation {
    int squareSize;
    bool asBlack;
    bool flipped;
    bool Turned() const { return asBlack != flipped; }
};
void PrintTo(const Orientation& o, std::ostream* out) {
    *out << o.squareSize << (o.asBlack ? " as Black" : " as White") << (o.flipped ? " flipped" : "");
}

class TurnedBoardTest : public ViewTest, public testing::WithParamInterface<Orientation> {
  protected:
    TurnedBoardTest() {
        SetSquareSize(GetParam().squareSize);
        view->resize(view->sizeHint() + QSize(4, 4));
        StartGame();
        view->SetBoardFlipped(GetParam().flipped);
    }
    void StartGame() {
        if (GetParam().asBlack)
            view->OnGameNewAsBlack();
        else
            view->OnFileNew();
    }
    int S() const { return GetParam().squareSize; }
    // The picture's square that shows board square (file, rank).
    QPoint Screen(int file, int rank) const {
        return GetParam().Turned() ? QPoint(7 - file, 7 - rank) : QPoint(file, rank);
    }
    QRgb TopBar(const QImage& picture, int file, int rank) const {
        const QPoint at = Screen(file, rank);
        return TopBarColour(picture, at.x(), at.y());
    }
    std::string Name() const { return view->accessibleName().toStdString(); }
    void Key(Qt::Key key) { QTest::keyClick(view.get(), key); }
};

struct ClickCase {
    const char* name;
    std::function<QPoint(int s)> pixel;
    const char* turned;   // the square under the pixel on a turned board
    const char* upright;  // and on the classic one
};

const ClickCase kClicks[] = {
    {"middle of the bottom-left square", [](int s) { return QPoint(s / 2, 7 * s + s / 2); },
     "h8", "a1"},
    {"last pixel of the bottom-left square", [](int s) { return QPoint(s - 1, 8 * s - 1); },
     "h8", "a1"},
    {"first pixel of the next square", [](int s) { return QPoint(s, 8 * s - 1); }, "g8", "b1"},
    {"fourth column of the next row up",
     [](int s) { return QPoint(3 * s + s / 2, 6 * s + s / 2); }, "e7", "d2"},
    {"first pixel of the top-right square", [](int s) { return QPoint(7 * s, 0); }, "a1",
     "h8"},
    {"last pixel of the board", [](int s) { return QPoint(8 * s - 1, 8 * s - 1); }, "a8", "h1"},
};

TEST_P(TurnedBoardTest, ClickReachesTheSquareDrawnUnderIt) {
    for (const ClickCase& c : kClicks) {
        SCOPED_TRACE(c.name);
        StartGame();
        ClickPixel(c.pixel(S()));
        const std::string square = GetParam().Turned() ? c.turned : c.upright;
        EXPECT_EQ(Name().substr(0, 2), square);
        const std::optional<SquareRef> at = ParseSquare(square);
        ASSERT_TRUE(at);
        const bool players = SideOf(view->GetBoard().cell[SquareFile(*at)][SquareRank(*at)]) ==
                             view->Session().PlayerSide();
        EXPECT_EQ(gGameState.SelectedSquare, players ? *at : NoSquare);
    }
}

TEST_P(TurnedBoardTest, ClickBeyondTheBoardSelectsNothing) {
    for (QPoint pixel : {QPoint(8 * S() + 1, 7 * S()), QPoint(S() / 2, 8 * S() + 1)}) {
        ClickPixel(pixel);
        EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    }
}

// Each square of the turned picture is the same square of the upright one: the piece, the
// blue, red and yellow frames and the cursor all go where their square goes.
TEST_P(TurnedBoardTest, PictureIsTheUprightOneSquareForSquare) {
    view->SetBoardFlipped(GetParam().asBlack); // upright: White at the bottom
    const int pawnRank = GetParam().asBlack ? 1 : 6;
    ClickSquare(4, pawnRank); // the king's pawn, selected with its targets
    Key(Qt::Key_Left);        // shows the cursor on e2
    const QImage upright = Draw();
    view->SetBoardFlipped(GetParam().flipped);
    const QImage turned = Draw();
    int wrong = 0;
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            const QPoint at = Screen(file, rank);
            const QRect from(S() * file, S() * rank, S(), S());
            const QRect to(S() * at.x(), S() * at.y(), S(), S());
            if (upright.copy(from) != turned.copy(to) && wrong++ < 3)
                ADD_FAILURE() << "square " << SquareName(file, rank);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(gGameState.SelectedSquare, MakeSquare(4, pawnRank)) << "flipping changes no game";
}

// A game as Black: the computer's first move framed in blue, then a black pawn selected in red
// with its two squares in yellow, all where they are drawn.
TEST_P(TurnedBoardTest, FramesOfAGameAsBlackLieOnTheirSquares) {
    if (!GetParam().asBlack) GTEST_SKIP() << "a game as Black";
    ASSERT_EQ(view->Record().Game().Moves().size(), 1u);
    const PackedMove opening = view->Record().Game().Moves()[0];
    EXPECT_EQ(TopBar(Draw(), MoveToFile(opening), MoveToRank(opening)), Blue);
    const QPoint pawn = Screen(4, 1);
    ClickSquare(pawn.x(), pawn.y());
    ASSERT_EQ(gGameState.SelectedSquare, MakeSquare(4, 1));
    const QImage picture = Draw();
    EXPECT_EQ(TopBar(picture, 4, 1), Red);
    EXPECT_EQ(TopBar(picture, 4, 2), Yellow);
    EXPECT_EQ(TopBar(picture, 4, 3), Yellow);
    const QPoint target = Screen(4, 3);
    ClickSquare(target.x(), target.y());
    EXPECT_EQ(KindOf(view->GetBoard().cell[4][3]), Pawn);
    EXPECT_EQ(SideOf(view->GetBoard().cell[4][3]), Side1);
    EXPECT_EQ(view->Record().Game().Moves().size(), 3u) << "the move and the computer's reply";
}

// The arrows go where they point on the screen; the first press shows the cursor on e2.
TEST_P(TurnedBoardTest, ArrowsMoveTheCursorInScreenDirections) {
    // The first key shows the cursor on the player's king's pawn: e2 as White, e7 as Black.
    const struct {
        Qt::Key key;
        const char* turned;
        const char* upright;
        const char* turnedAsBlack;
        const char* uprightAsBlack;
    } steps[] = {
        {Qt::Key_Right, "e2", "e2", "e7", "e7"}, {Qt::Key_Right, "d2", "f2", "d7", "f7"},
        {Qt::Key_Up, "d1", "f3", "d6", "f8"},    {Qt::Key_Up, "d1", "f4", "d5", "f8"},
        {Qt::Key_Left, "e1", "e4", "e5", "e8"},  {Qt::Key_Down, "e2", "e3", "e6", "e7"},
    };
    const int t = S() / 16;
    for (const auto& step : steps) {
        Key(step.key);
        const bool turned = GetParam().Turned();
        const std::string expected =
            GetParam().asBlack ? (turned ? step.turnedAsBlack : step.uprightAsBlack)
                               : (turned ? step.turned : step.upright);
        EXPECT_EQ(Name().substr(0, 2), expected);
        const std::optional<SquareRef> at = ParseSquare(expected);
        ASSERT_TRUE(at);
        const QPoint screen = Screen(SquareFile(*at), SquareRank(*at));
        EXPECT_EQ(Draw().pixel(S() * screen.x() + S() / 2, S() * screen.y() + t), Cyan)
            << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(
    View, TurnedBoardTest,
    testing::Values(Orientation{SmallBoard, true, false}, Orientation{MediumBoard, true, false},
                    Orientation{LargeBoard, true, false}, Orientation{SmallBoard, false, true},
                    Orientation{MediumBoard, false, true}, Orientation{LargeBoard, true, true},
                    Orientation{SmallBoard, false, false}),
    [](const testing::TestParamInfo<Orientation>& info) {
        const Orientation& o = info.param;
        return std::to_string(o.squareSize) + (o.asBlack ? "AsBlack" : "AsWhite") +
               (o.flipped ? "Flipped" : "");
    });

// Black's pawn must take: the knight selected has no target, and the pawn that can capture is
// framed in orange where it is drawn, with the note.
// clang-format off
const BoardPicture BlackMustCapture = {
    "kn......",
    "........",
    "........",
    "...p....",
    "....P...",
    "........",
    "........",
    "....K...",
};
// clang-format on

TEST_F(ViewTest, CaptureNoteOfAGameAsBlackFramesBlacksCapturers) {
    view->OnGameNewAsBlack();
    SetBoard(BlackMustCapture);
    ClickSquare(6, 7); // b8 on the turned board
    ASSERT_EQ(gGameState.SelectedSquare, MakeSquare(1, 0));
    const QImage picture = Draw();
    EXPECT_EQ(TopBarColour(picture, 6, 7), Red);
    EXPECT_EQ(TopBarColour(picture, 4, 4), Orange) << "d5, the pawn that must capture";
    bool noteShown = false;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* label = qobject_cast<QLabel*>(window); label && label->isVisible())
            noteShown |= label->text() == QStringLiteral("A capture is compulsory");
    EXPECT_TRUE(noteShown);
}

} // namespace
