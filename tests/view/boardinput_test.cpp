// Moves by drag and by keyboard, and the reason a piece cannot move, through real events.
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include "tests/view/viewfixture.h"
#include "view/displaysettings.h"
#include "session/gamestate.h"

namespace {

// Side 2 must capture: the pawn on e4 can take on d5 and the bishop on h1 on g2; the knight on
// b1 and the king have ordinary moves only.
// clang-format off
const BoardPicture MustCapture = {
    "....k...",
    "........",
    "........",
    "...p....",
    "....P...",
    "........",
    "......p.",
    ".N..K..B",
};
// clang-format on

class InputTest : public ViewTest {
  protected:
    // At 35 pixels a square, Centre(4, 6) is (4 * 35 + 17, 6 * 35 + 17), or (157, 227). The size
    // is read on each call, so points worked out before a SetSquareSize do not fit after it.
    QPoint Centre(int file, int rank) const {
        const int s = GetSquareSize();
        return QPoint(s * file + s / 2, s * rank + s / 2);
    }
    void Press(QPoint at) { QTest::mousePress(view.get(), Qt::LeftButton, {}, at); }
    void MoveTo(QPoint at) { QTest::mouseMove(view.get(), at); }
    void Release(QPoint at) { QTest::mouseRelease(view.get(), Qt::LeftButton, {}, at); }
    // Through the middle of the way, as a hand would go.
    void Drag(QPoint from, QPoint to) {
        Press(from);
        MoveTo((from + to) / 2);
        MoveTo(to);
        Release(to);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(view.get(), key, modifiers);
    }
    std::string Name() const { return view->accessibleName().toStdString(); }
    std::string Description() const { return view->accessibleDescription().toStdString(); }
    // The text of the tooltip shown, empty when none is.
    static std::string Tooltip() {
        // Qt shows a tooltip in a top-level label of its own with the ToolTip window type. A label
        // that is hidden may still be in the list, so visibility decides.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* label = qobject_cast<QLabel*>(window);
                label && label->windowType() == Qt::ToolTip && label->isVisible())
                return label->text().toStdString();
        return {};
    }
};

// The same game, with the same markers and past, as after the two clicks.
void ExpectSameAsClicks(CChessView* view, const std::function<void()>& clicks) {
    // Both results are copied before the new game wipes them. The check covers the computer's
    // reply too, so it relies on the same move getting the same answer; afterwards the view holds
    // the game played by clicks.
    const Board played = view->GetBoard();
    const GameState state = gGameState;
    view->OnFileNew();
    clicks();
    EXPECT_EQ(view->GetBoard(), played);
    EXPECT_EQ(gGameState.HistoryCount, state.HistoryCount);
    EXPECT_EQ(gGameState.LastMoveSquare, state.LastMoveSquare);
    EXPECT_EQ(gGameState.SelectedSquare, state.SelectedSquare);
}

} // namespace

TEST_F(InputTest, DropOnATargetPlaysTheMoveLikeTheSecondClick) {
    for (int size : {SmallBoard, MediumBoard, LargeBoard}) {
        SCOPED_TRACE(size);
        SetSquareSize(size);
        // The view has to grow with the squares, or e2 and e4 could lie outside it; the 4 extra
        // pixels leave room beyond the size hint.
        view->resize(view->sizeHint() + QSize(4, 4));
        view->OnFileNew();
        // Dropping 3 pixels right of the centre and 2 above it shows that the square counts and
        // not the exact point.
        Drag(Centre(4, 6), Centre(4, 4) + QPoint(3, -2));
        ASSERT_EQ(gGameState.HistoryCount, 1);
        EXPECT_EQ(view->GetBoard().cell[4][4], Side2 * 10 + Pawn);
        EXPECT_NE(gGameState.LastMoveSquare, NoSquare) << "the computer replied";
        ExpectSameAsClicks(view.get(), [&] {
            ClickSquare(4, 6);
            ClickSquare(4, 4);
        });
    }
}

TEST_F(InputTest, DropAnywhereElseKeepsTheSelection) {
    const int s = GetSquareSize();
    const struct {
        const char* name;
        QPoint at;
    } drops[] = {
        {"an empty square that is no target", Centre(0, 4)},
        {"a piece of the computer", Centre(3, 1)},
        {"the piece's own square", Centre(4, 6) + QPoint(2, 2)},
        {"the margin beyond the board", QPoint(8 * s + 2, 8 * s + 2)},
        {"outside the view", QPoint(-30, 4 * s)},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.name);
        view->OnFileNew();
        ClickSquare(4, 6);
        // What the view shows after a plain selecting click, to be compared with the view after
        // the failed drop. The second click cancels, because a press on e2 while it is selected
        // would pick nothing up.
        const QImage selected = Draw();
        ClickSquare(4, 6); // cancels again
        Press(Centre(4, 6));
        MoveTo(Centre(2, 3)); // far away first, so that the piece is carried
        MoveTo(drop.at);
        Release(drop.at);
        EXPECT_EQ(view->GetBoard(), StartBoard());
        EXPECT_EQ(gGameState.HistoryCount, 0);
        // Squares are file * 100 + rank with ranks counted from Black's side, so e2 is 406. Its
        // two targets are e3 and e4.
        EXPECT_EQ(gGameState.SelectedSquare, 406);
        EXPECT_EQ(gGameState.TargetCount, 2);
        EXPECT_EQ(Draw(), selected) << "the piece is back on its square, framed as selected";
        ClickSquare(4, 4); // and the click-click still plays
        EXPECT_EQ(gGameState.HistoryCount, 1);
    }
}

// Only a press that selects a piece picks it up; a press that cancels or finds nothing does not.
TEST_F(InputTest, PressesThatSelectNothingCarryNothing) {
    const struct {
        const char* name;
        std::function<void()> before;
        QPoint from, to;
    } cases[] = {
        {"the press that cancels the selection", [this] { ClickSquare(4, 6); }, Centre(4, 6),
         Centre(4, 4)},
        {"a press on another piece, which only cancels", [this] { ClickSquare(3, 6); },
         Centre(4, 6), Centre(4, 4)},
        {"a press on an empty square", [] {}, Centre(4, 5), Centre(4, 4)},
    };
    // In the first two cases a piece is selected beforehand, so the press can only cancel; the
    // release on e4 must then not be taken for a move of the pawn.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->OnFileNew();
        c.before();
        Press(c.from);
        // Taken after the press, so that the cancelled selection is in both pictures and only a
        // carried piece could make them differ.
        const QImage pressed = Draw();
        MoveTo(c.to);
        const QImage during = Draw();
        Release(c.to);
        EXPECT_EQ(view->GetBoard(), StartBoard());
        EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
        EXPECT_EQ(during, pressed) << "no piece follows the pointer";
    }
}

TEST_F(InputTest, ArrowsShowThenMoveTheCursorWithinTheBoard) {
    EXPECT_EQ(Name(), "e2, white pawn");
    // The counts of 10 run past the edge: from e3 the fourth Left reaches a3 and the other six
    // must leave the cursor there, with no wrapping to the other side.
    const struct {
        Qt::Key key;
        int times;
        const char* name;
    } steps[] = {
        {Qt::Key_Up, 1, "e2, white pawn"}, // the first arrow only shows it
        {Qt::Key_Up, 1, "e3, empty"},         {Qt::Key_Left, 10, "a3, empty"},
        {Qt::Key_Down, 10, "a1, white rook"}, {Qt::Key_Right, 3, "d1, white queen"},
        {Qt::Key_Up, 10, "d8, black queen"},  {Qt::Key_Right, 10, "h8, black rook"},
    };
    for (const auto& step : steps) {
        for (int i = 0; i < step.times; ++i)
            Key(step.key);
        EXPECT_EQ(Name(), step.name);
    }
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    EXPECT_EQ(view->GetBoard(), StartBoard());
}

class ClickKeyTest : public InputTest, public testing::WithParamInterface<Qt::Key> {};

TEST_P(ClickKeyTest, ClicksTheCursorSquare) {
    Key(Qt::Key_Up); // shows the cursor on e2
    Key(GetParam());
    EXPECT_EQ(gGameState.SelectedSquare, 406);
    // Two steps from e2 reach e4, a target, so the same key that selected the pawn now plays the
    // move.
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    Key(GetParam());
    ASSERT_EQ(gGameState.HistoryCount, 1);
    ExpectSameAsClicks(view.get(), [&] {
        ClickSquare(4, 6);
        ClickSquare(4, 4);
    });
}

INSTANTIATE_TEST_SUITE_P(View, ClickKeyTest,
                         testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter),
                         [](const testing::TestParamInfo<Qt::Key>& info) {
                             // The key names Space, Return and Enter make three different test
                             // names; Return is the main key and Enter the one on the keypad.
                             return QKeySequence(info.param).toString().toStdString();
                         });

TEST_F(InputTest, KeysBeforeTheCursorShowsOnlyShowIt) {
    Key(Qt::Key_Space);
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    // The first Space was used up in showing the cursor; this one clicks the square under it.
    Key(Qt::Key_Space);
    EXPECT_EQ(gGameState.SelectedSquare, 406);
}

TEST_F(InputTest, AHeldKeyWalksButClicksOnce) {
    const auto held = [&](Qt::Key key) {
        // The final true marks the event as auto-repeat, which keyClick does not produce.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(view.get(), &repeat);
    };
    Key(Qt::Key_Up);
    Key(Qt::Key_Space);
    // A repeated Space or Return would cancel the selection if it clicked, and a repeated Escape
    // would drop it. Arrows are the exception and walk on from e2 to e4.
    held(Qt::Key_Space);
    held(Qt::Key_Return);
    held(Qt::Key_Escape);
    EXPECT_EQ(gGameState.SelectedSquare, 406);
    held(Qt::Key_Up);
    held(Qt::Key_Up);
    EXPECT_EQ(Name(), "e4, empty");
}

TEST_F(InputTest, TheCursorFollowsTheClickedSquare) {
    ClickSquare(2, 6);
    EXPECT_EQ(Name(), "c2, white pawn");
    EXPECT_EQ(Description(), "selected");
    Key(Qt::Key_Up); // shows it there
    Key(Qt::Key_Up);
    EXPECT_EQ(Name(), "c3, empty");
}

TEST_F(InputTest, EscapeDropsTheSelectionAndNothingElse) {
    ClickSquare(4, 6);
    // Any hint will do here; Escape must not clear it, as Stop would.
    gGameState.HintMove = {0, 0, 1, 1};
    Key(Qt::Key_Escape);
    EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
    EXPECT_EQ(gGameState.HintMove.FromFile, 0);
    EXPECT_EQ(view->GetBoard(), StartBoard());
    ClickSquare(4, 4); // a first click again: an empty square selects nothing
    EXPECT_EQ(gGameState.HistoryCount, 0);
}

TEST_F(InputTest, KeysWithModifiersAreLeftToTheWindow) {
    const QKeyCombination keys[] = {Qt::CTRL | Qt::Key_Up, Qt::SHIFT | Qt::Key_Space,
                                    Qt::ALT | Qt::Key_Return, Qt::CTRL | Qt::Key_Escape};
    // With a pawn selected and the cursor on it, an unmodified Space, Return or Escape could
    // change the selection, so the check after each key can tell whether the view acted on it.
    ClickSquare(4, 6);
    for (QKeyCombination key : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QCoreApplication::sendEvent(view.get(), &press);
        // Qt events start out accepted. The view has to ignore these so that they go on to its
        // parent.
        EXPECT_FALSE(press.isAccepted());
        EXPECT_EQ(gGameState.SelectedSquare, 406);
        EXPECT_EQ(Name(), "e2, white pawn");
    }
}

// What a screen reader reads when the view tells it that its name or description changed.
TEST_F(InputTest, TheAccessibleViewReadsTheCursorSquare) {
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(board, nullptr);
    // The bar between the two texts makes an empty description visible as well, as in "e2, white
    // pawn|".
    const auto reads = [&] {
        return (board->text(QAccessible::Name) + u'|' + board->text(QAccessible::Description))
            .toStdString();
    };
    EXPECT_EQ(reads(), "e2, white pawn|");
    Key(Qt::Key_Up);
    Key(Qt::Key_Space);
    EXPECT_EQ(reads(), "e2, white pawn|selected");
    Key(Qt::Key_Up);
    EXPECT_EQ(reads(), "e3, empty|a target");
    Key(Qt::Key_Up);
    Key(Qt::Key_Space); // the move, and the computer's reply
    EXPECT_EQ(reads(), "e4, white pawn|");
}

TEST_F(InputTest, APieceThatMustWaitShowsWhichPiecesCanCapture) {
    SetBoard(MustCapture);
    ClickSquare(1, 7); // the knight
    // The knight is selected although it may not move: 107 is b1, it has no targets, and the
    // orange frames point to the pieces on e4 and h1 that can capture.
    EXPECT_EQ(gGameState.SelectedSquare, 107);
    EXPECT_EQ(gGameState.TargetCount, 0);
    const QImage picture = Draw();
    EXPECT_EQ(TopBarColour(picture, 1, 7), Red);
    EXPECT_EQ(TopBarColour(picture, 4, 4), Orange);
    EXPECT_EQ(TopBarColour(picture, 7, 7), Orange);
    EXPECT_EQ(TopBarColour(picture, 4, 7), Dark) << "the king cannot capture";
    EXPECT_EQ(Tooltip(), "A capture is compulsory");
    EXPECT_EQ(Description(), "selected, a capture is compulsory");
    EXPECT_TRUE(boxes.shown.empty()) << "no box to close";
}

// Whatever the next click is, it does what the classic click does, and the reason goes with it.
TEST_F(InputTest, TheReasonGoesWithTheNextClick) {
    const struct {
        const char* name;
        std::function<void()> next;
    } cases[] = {
        {"a click on an empty square", [this] { ClickSquare(2, 2); }},
        {"a click on a piece that can capture", [this] { ClickSquare(4, 4); }},
        {"a click on the piece again", [this] { ClickSquare(1, 7); }},
        {"Space on the cursor", [this] { Key(Qt::Key_Space); }},
        {"Escape", [this] { Key(Qt::Key_Escape); }},
        {"a new game", [this] { view->OnFileNew(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->OnFileNew();
        SetBoard(MustCapture);
        // Without this, the Space of the fourth case would only show the cursor and not click,
        // leaving the knight selected.
        Key(Qt::Key_Up); // the cursor is shown on the knight's square once clicked
        ClickSquare(1, 7);
        ASSERT_EQ(TopBarColour(Draw(), 4, 4), Orange);
        // Even a click on the e4 pawn, which could capture, only cancels here; it takes another
        // click to select it.
        c.next();
        QCoreApplication::processEvents(); // the repaint that follows every command
        EXPECT_EQ(gGameState.SelectedSquare, NoSquare);
        EXPECT_EQ(gGameState.HistoryCount, 0);
        EXPECT_NE(TopBarColour(Draw(), 4, 4), Orange);
        EXPECT_NE(TopBarColour(Draw(), 7, 7), Orange);
        EXPECT_EQ(Tooltip(), "");
    }
    SetBoard(MustCapture);
    ClickSquare(4, 4); // the pawn selects as ever, with its capture framed
    // Square (3, 3) is d5, where the pawn has its one capture.
    EXPECT_EQ(TopBarColour(Draw(), 3, 3), Yellow);
}

// A reason is given only when a capture elsewhere holds the piece back. The rook has no move but
// there is no capture on the board either, and the pawn is itself one of the capturers.
TEST_F(InputTest, NoReasonWhenThePieceIsOnlyBlockedOrCanCapture) {
    const struct {
        const char* name;
        BoardPicture board;
        int file, rank;
    } cases[] = {
        {"the rook behind its pawn in the starting position", StartRanks, 0, 7},
        {"the pawn that can capture", MustCapture, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBoard(c.board);
        ClickSquare(c.file, c.rank);
        const QImage picture = Draw();
        for (int f = 0; f < 8; ++f)
            for (int r = 0; r < 8; ++r)
                EXPECT_NE(TopBarColour(picture, f, r), Orange) << f << "," << r;
        EXPECT_EQ(Tooltip(), "");
        // Cancels the selection, so that the next case's click is a first click again.
        ClickSquare(c.file, c.rank);
    }
}

TEST_F(InputTest, TheReasonGoesWhenTheWindowChangesSize) {
    SetBoard(MustCapture);
    ClickSquare(1, 7);
    ASSERT_EQ(Tooltip(), "A capture is compulsory");
    QWidget* window = view->window();
    // The whole window is resized, not the view alone; the tooltip was placed for the old layout
    // and must not outlive it.
    window->resize(window->size() + QSize(17, 17)); // a larger board, or the move list
    QCoreApplication::processEvents();
    EXPECT_EQ(Tooltip(), "");
}

TEST_F(InputTest, TheKeyboardGetsTheSameReason) {
    SetBoard(MustCapture);
    Key(Qt::Key_Down); // shows the cursor on e2
    // From e2 three steps left reach b2, and Down then reaches the knight on b1.
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Left);
    Key(Qt::Key_Down);
    EXPECT_EQ(Name(), "b1, white knight");
    Key(Qt::Key_Return);
    EXPECT_EQ(TopBarColour(Draw(), 4, 4), Orange);
    EXPECT_EQ(Tooltip(), "A capture is compulsory");
}
