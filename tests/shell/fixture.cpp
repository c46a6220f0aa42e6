#include "tests/shell/fixture.h"

#include <QApplication>
#include <QTimer>

#include "engine/settings.h"
#include "view/displaysettings.h"

void ShellTest::SetUp() {
    ResetEngineState();
    ResetDisplaySettings();
}

void ShellTest::TearDown() {
    ResetEngineState();
    ResetDisplaySettings();
}

void WhenModalShows(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start(10);
}
