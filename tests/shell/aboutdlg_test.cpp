// The About box: its texts, its layout and the keys that close it.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "shell/aboutdlg.h"
#include "tests/shell/fixture.h"

namespace {

using AboutDlgTest = ShellTest;

// Eight spaces, which the three paragraphs carry as part of their text.
const QString kIndent(8, ' ');

TEST_F(AboutDlgTest, ShowsCaptionAndTheFourTextsInTemplateOrder) {
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "About Nullmate...");
    // The order of this list is relied on by index: title, hints, rules, moving. It differs from
    // the order on screen, which the next test checks.
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels[0]->text().toStdString(), "Nullmate  version 3.0");
    EXPECT_EQ(labels[1]->text(),
              kIndent +
                  "In order to get a hint, retract your move, etc., you can use the menu or the "
                  "shortcuts (specified near the items in the menu).\n" +
                  kIndent);
    EXPECT_EQ(labels[2]->text(),
              kIndent + "The rules are simple. You move the pieces like in standard chess, except "
                        "that you must capture when possible. The goal is to force the opponent "
                        "to capture your king or all you pieces, depending on the type of rules .");
    EXPECT_EQ(labels[3]->text(),
              kIndent + "To move a piece you click on it with the left button of the mouse. A red "
                        "focus rectangle appears, and yellow focus rectangles are shown on the "
                        "possible moves. If there is at least one yellow square, you click on one "
                        "of them to confirm the move.");
    // As plain text the leading spaces and the line break are kept; rich text would collapse them.
    for (QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(AboutDlgTest, ParagraphsStandRulesThenMovingThenHintsAndFitTheBox) {
    CAboutDlg dialog;
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 4);
    QLabel* title = labels[0];
    QLabel* hints = labels[1];
    QLabel* rules = labels[2];
    QLabel* moving = labels[3];
    EXPECT_LT(title->y(), rules->y());
    // QRect's bottom() is the last row inside the rectangle, so a strict comparison is enough to
    // show that two paragraphs don't overlap.
    EXPECT_LT(rules->geometry().bottom(), moving->y());
    EXPECT_LT(moving->geometry().bottom(), hints->y());
    for (QLabel* label : labels) {
        EXPECT_TRUE(dialog.rect().contains(label->geometry())) << label->text().toStdString();
        // A paragraph wrapped onto more lines than its control holds loses its last ones.
        QLabel visible(label->text().trimmed());
        // Measures the text in a separate label with the same font and wrapping, at the real
        // label's width. The text is trimmed because the hints end in a line break and an indent,
        // which would otherwise count as one more line.
        visible.setFont(label->font());
        visible.setWordWrap(true);
        EXPECT_LE(visible.heightForWidth(label->width()), label->height())
            << label->text().toStdString();
    }
    auto* close = dialog.findChild<QPushButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_GT(close->x(), title->geometry().right());
    EXPECT_TRUE(dialog.rect().contains(close->geometry()));
}

TEST_F(AboutDlgTest, CloseIsTheDefaultButton) {
    CAboutDlg dialog;
    auto* close = dialog.findChild<QPushButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text().toStdString(), "&Close");
    // The default button is the one a dialog presses on Enter, which the Enter cases below depend
    // on.
    EXPECT_TRUE(close->isDefault());
    EXPECT_EQ(dialog.font().pointSize(), 8);
}

struct CloseCase {
    const char* name;
    std::function<void(QWidget*)> close;
};

// Each way of closing gets a fresh dialog, so one case can't pass because an earlier one had
// already closed the box. Alt+C comes from the `&` in the button's text.
TEST_F(AboutDlgTest, EnterEscapeAndCloseEndTheBox) {
    const CloseCase cases[] = {
        {"Enter", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"keypad Enter", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Enter); }},
        {"Escape", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"Close button",
         [](QWidget* box) { QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton); }},
        {"Alt+C", [](QWidget* box) { QTest::keyClick(box, Qt::Key_C, Qt::AltModifier); }},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutDlg dialog;
        bool wasShown = false;
        // Has to exist before exec(), which doesn't return until the box closes: the watcher's
        // callback acts from within that call. Comparing the address shows that the box it was
        // handed is this dialog.
        ModalWatcher watcher([&](QWidget* box) {
            wasShown = box == &dialog;
            c.close(box);
        });
        bool stuck = false;
        // Ends exec() after five seconds if the key or click did nothing, so the case fails
        // instead of hanging the run. With the dialog as its context, the timer is dropped when
        // the dialog is destroyed.
        QTimer::singleShot(5000, &dialog, [&] {
            stuck = true;
            dialog.reject();
        });
        dialog.exec();
        EXPECT_FALSE(stuck) << "the box did not close";
        EXPECT_TRUE(wasShown);
        EXPECT_FALSE(dialog.isVisible());
    }
}

} // namespace
