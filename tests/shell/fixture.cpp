/*
 * Resets the process-wide state around each test, installs the fixture's message boxes and sleeper
 * in between, and polls every 10 ms for a visible modal window to hand to an action.
 */
#include "tests/shell/fixture.h"

#include <QApplication>
#include <QTimer>

#include "platform/seams.h"
#include "tests/support/processstate.h"

void ShellTest::SetUp() {
    ResetProcessState();
    Platform().messageBoxes = &messageBoxes_;
    Platform().sleeper = &sleeper_;
}

void ShellTest::TearDown() { ResetProcessState(); }

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> action) : poll_(new QTimer) {
    QTimer* poll = poll_;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        // Stopped before the action runs, so event processing inside it cannot start the action a
        // second time.
        poll->stop();
        action(modal);
    });
    poll->start(10);
}

ModalWatcher::~ModalWatcher() { delete poll_; }
