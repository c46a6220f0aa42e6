// A fresh start for every test: the settings and the game as the program starts them.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

/// Puts the engine's and the display's settings back to their start-of-program values.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

/// Runs action as soon as the next modal window is up (a dialog's exec() blocks the test).
void WhenModalShows(std::function<void(QWidget*)> action);
