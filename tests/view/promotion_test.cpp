// The promotion chooser: the pieces it offers, the keys and clicks that take one or none, and
// the view's promotions asked through it.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "tests/view/viewfixture.h"
#include "view/displaysettings.h"
#include "view/promotionchooser.h"

namespace {

// Names come in the order of Kinds(), so comparing the result also checks the order of the
// buttons. Each listed kind must have a button, since the pointer is used without a null check.
std::vector<QString> ButtonNames(const PromotionChooser& chooser) {
    std::vector<QString> names;
    for (const int kind : chooser.Kinds()) {
        const QPushButton* button = chooser.ButtonFor(kind);
        EXPECT_EQ(button->toolTip(), button->accessibleName());
        names.push_back(button->accessibleName());
    }
    return names;
}

// The chooser shown as the player sees it, but not waited for.
class ChooserTest : public ViewTest {
  protected:
    // Uses show(), not a modal exec(), so control returns to the test, which can then send keys
    // and clicks itself. The empty rectangle means there is no square to stand beside.
    void Open(PromotionChooser& chooser) {
        chooser.PlaceBeside(QRect());
        chooser.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    }
    // A key as the focused button gets it.
    static void Press(PromotionChooser& chooser, Qt::Key key) {
        // The focus is looked up again for each key because arrows and Tab move it. A key the
        // button ignores, such as Escape, goes on to its parent, the dialog.
        QWidget* focused = chooser.focusWidget();
        QTest::keyClick(focused ? focused : &chooser, key);
    }
};

// The expected order is fixed whatever the mask holds: Queen, Knight, Rook, Bishop, King, with the
// kinds not allowed left out. The preselected button is the first one shown, so without a queen it
// is the rook.
TEST_F(ChooserTest, OffersTheAllowedPiecesQueenFirstAndPreselected) {
    const struct {
        const char* name;
        KindSet choices;
        std::vector<QString> buttons;
        QString preselected;
    } cases[] = {
        {"every piece", AnyPromotion, {"Queen", "Knight", "Rook", "Bishop", "King"}, "Queen"},
        {"no king", AnyPromotion & ~KindBit(King), {"Queen", "Knight", "Rook", "Bishop"}, "Queen"},
        {"queen last of the bits", KindBit(Knight) | KindBit(Queen), {"Queen", "Knight"}, "Queen"},
        {"no queen: the first one",
         KindBit(King) | KindBit(Bishop) | KindBit(Rook),
         {"Rook", "Bishop", "King"},
         "Rook"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionChooser chooser(c.choices, Side2, view.get());
        Open(chooser);
        EXPECT_EQ(ButtonNames(chooser), c.buttons);
        // A kind that is not offered has no button, and the lookup answers null.
        EXPECT_EQ(chooser.ButtonFor(Pawn), nullptr);
        const auto* focused = qobject_cast<QPushButton*>(chooser.focusWidget());
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->accessibleName(), c.preselected);
        EXPECT_TRUE(focused->isDefault());
    }
}

// Focus starts on the queen and moves along the button order. Right, Right, Left goes Queen,
// Knight, Rook, Knight, so Enter takes the knight; two Tabs end on the rook.
TEST_F(ChooserTest, KeysTakeTheFocusedPieceOrNone) {
    const struct {
        const char* name;
        std::vector<Qt::Key> keys;
        int choice;
    } cases[] = {
        {"Enter", {Qt::Key_Return}, Queen},
        {"keypad Enter", {Qt::Key_Enter}, Queen},
        {"Right then Enter", {Qt::Key_Right, Qt::Key_Return}, Knight},
        {"Right, Right, Left then Enter",
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return},
         Knight},
        {"Tab twice then Enter", {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return}, Rook},
        {"Escape", {Qt::Key_Escape}, NoKind},
        {"Right then Escape", {Qt::Key_Right, Qt::Key_Escape}, NoKind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PromotionChooser chooser(AnyPromotion, Side2, view.get());
        Open(chooser);
        for (const Qt::Key key : c.keys)
            Press(chooser, key);
        // The dialog only hides when it finishes; the object lives on here, so its choice and
        // result can still be read.
        EXPECT_FALSE(chooser.isVisible());
        EXPECT_EQ(chooser.Choice(), c.choice);
        EXPECT_EQ(chooser.result(), c.choice == NoKind ? QDialog::Rejected : QDialog::Accepted);
    }
}

// The knight is clicked because it is not the preselected piece: a click that merely accepted the
// default would give the queen. Closing must give NoKind although the queen has the focus.
TEST_F(ChooserTest, ClickTakesThatPieceAndClosingTakesNone) {
    {
        PromotionChooser chooser(AnyPromotion, Side1, view.get());
        Open(chooser);
        QTest::mouseClick(chooser.ButtonFor(Knight), Qt::LeftButton);
        EXPECT_FALSE(chooser.isVisible());
        EXPECT_EQ(chooser.Choice(), Knight);
    }
    {
        PromotionChooser chooser(AnyPromotion, Side1, view.get());
        Open(chooser);
        chooser.close();
        EXPECT_EQ(chooser.Choice(), NoKind);
        EXPECT_EQ(chooser.result(), QDialog::Rejected);
    }
}

// The buttons show what the board shows: the side's pieces in the set in use, which differ
// between the sides and between the sets.
TEST_F(ChooserTest, ButtonsDrawTheSidesPiecesInTheSetInUse) {
    // Builds a new chooser on each call, so the icons are drawn with the piece set in force at
    // that moment. Converting to RGB32 gives the pictures one format, so that they differ only by
    // their pixels.
    const auto queenPicture = [this](int side) {
        PromotionChooser chooser(AnyPromotion, side, view.get());
        const QPushButton* queen = chooser.ButtonFor(Queen);
        const QImage picture = queen->icon().pixmap(queen->iconSize()).toImage();
        EXPECT_EQ(picture.size(), QSize(GetSquareSize(), GetSquareSize()));
        return picture.convertToFormat(QImage::Format_RGB32);
    };
    const QImage white = queenPicture(Side2);
    const QImage black = queenPicture(Side1);
    EXPECT_NE(white, black);
    SetPieceSet(ModernSet);
    EXPECT_NE(queenPicture(Side2), white);
}

TEST_F(ChooserTest, PlacedBesideTheSquareOverTheBoardAndOnTheScreen) {
    const int s = GetSquareSize();
    // PlaceBeside takes global coordinates, so the board's origin is mapped to the screen before
    // the squares are derived from it.
    const QRect board(view->mapToGlobal(QPoint(0, 0)), QSize(8 * s, 8 * s));
    const QRect room = view->screen()->availableGeometry();
    const struct {
        const char* name;
        QPoint square; // column, row of the picture
        bool below;
    } cases[] = {
        {"top row", {4, 0}, true},
        {"top row, left corner", {0, 0}, true},
        {"bottom row, right corner", {7, 7}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect square(board.topLeft() + s * c.square, QSize(s, s));
        PromotionChooser chooser(AnyPromotion, Side2, view.get());
        chooser.PlaceBeside(square);
        // The chooser is never shown here: PlaceBeside alone must already have set its final
        // geometry.
        const QRect placed = chooser.frameGeometry();
        EXPECT_TRUE(room.contains(placed));
        EXPECT_FALSE(placed.intersects(square)) << "the square stays in sight";
        if (c.below) {
            // QRect::bottom() is the last row inside the rectangle, hence the 1: a square with top
            // 100 and height 35 has bottom 134, and a chooser touching it starts at 135.
            EXPECT_EQ(placed.top(), square.bottom() + 1);
        } else {
            EXPECT_EQ(placed.bottom(), square.top() - 1);
        }
        // Centring on the square is required only where the chooser then fits the screen's width;
        // elsewhere it has to shift to stay visible. The tolerance of one pixel absorbs the
        // rounding of halved widths.
        const int centred = square.center().x() - placed.width() / 2;
        if (centred >= room.left() && centred + placed.width() <= room.right() + 1) {
            EXPECT_LE(std::abs(placed.center().x() - square.center().x()), 1);
        }
    }
}

// The view asks through its hook, with the clocks standing still while the player chooses.
class ViewPromotionTest : public ViewTest {
  protected:
    ViewPromotionTest() {
        view->SetClockSource([this] { return now; });
    }
    // Moves only when a test changes it, so any time a clock loses was added by the test.
    std::int64_t now = 0;
};

TEST_F(ViewPromotionTest, AsksThroughTheHookAndReturnsTheAnswer) {
    view->SetTimeControl({60'000, 0});
    // NoKind stands for a player who declines, and must come back unchanged like a real piece.
    for (const int answer : {int(Knight), int(King), int(NoKind)}) {
        SCOPED_TRACE(answer);
        int asked = 0;
        // Installed anew on each pass because it refers to that pass's counter and answer.
        view->SetPromotionAsk([&](QWidget* owner, KindSet choices, int side, QRect square) {
            ++asked;
            EXPECT_EQ(owner, view.get());
            EXPECT_EQ(choices, AnyPromotion);
            EXPECT_EQ(side, Side2);
            EXPECT_TRUE(square.isEmpty()) << "no click: over the middle of the board";
            // Longer than the whole 60'000 on the clock, so a clock left running during the
            // question would run out instead of keeping its full time.
            now += 100'000; // the player takes a long while
            return answer;
        });
        EXPECT_EQ(view->ChoosePromotion(AnyPromotion, Side2), answer);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(view->Clock().Remaining(Side2), 60'000);
        EXPECT_EQ(view->Clock().Running(), Side2) << "the clock runs again after the choice";
    }
}

} // namespace
