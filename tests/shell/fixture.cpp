#include "tests/shell/fixture.h"

#include <QApplication>
#include <QTimer>

#include "engine/settings.h"
#include "platform/seams.h"
#include "view/displaysettings.h"
#include "view/gamestate.h"
#include "view/movehistory.h"

namespace {

void ResetEverything() {
    ResetEngineState();
    ResetDisplaySettings();
    ResetGameState();
    ResetMoveHistory();
    ResetPlatformSeams();
}

} // namespace

void ShellTest::SetUp() {
    ResetEverything();
    Platform().messageBoxes = &messageBoxes_;
    Platform().sleeper = &sleeper_;
}

void ShellTest::TearDown() { ResetEverything(); }

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> action) : poll_(new QTimer) {
    QTimer* poll = poll_;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll->stop();
        action(modal);
    });
    poll->start(10);
}

ModalWatcher::~ModalWatcher() { delete poll_; }
