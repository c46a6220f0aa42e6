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

#include "engine/board.h"
#include "platform/messageboxes.h"
#include "shell/mainframe.h"
#include "tests/shell/fixture.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "view/gamestate.h"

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
    QString name = RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"),
                                                   QString::number(window)});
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
    EXPECT_TRUE(title->trimmed().isEmpty()) << "the caption reads \"" << title->toStdString() << '"';
    EXPECT_EQ(text.toStdString(), "I won!");
    EXPECT_EQ(buttons, 1);
    EXPECT_FALSE(hasIcon);
    EXPECT_EQ(parent, frame.GetActiveView());
}

} // namespace
