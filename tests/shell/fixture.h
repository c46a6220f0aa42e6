// A fresh start for every test: the settings and the game as the program starts them, and
// message boxes and pauses that answer at once.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

#include "platform/testdoubles.h"
#include "tests/engine/boardpicture.h"

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    RecordingMessageBoxes messageBoxes_;
    InstantSleeper sleeper_;
};

class QTimer;

/// Runs action once, as soon as a modal window is up (a dialog's exec() blocks the test),
/// for as long as the watcher lives.
class ModalWatcher {
  public:
    explicit ModalWatcher(std::function<void(QWidget*)> action);
    ~ModalWatcher();
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;

  private:
    QTimer* poll_;
};
