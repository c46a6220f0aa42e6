// The "Time control" dialog: no clock, one of five usual controls, or minutes and seconds a
// move of the player's own.
#pragma once

#include <QDialog>
#include <vector>

#include "session/gameclock.h"

class QRadioButton;
class QSpinBox;

class CTimeControlDlg : public QDialog {
    Q_OBJECT
  public:
    /// Opens with `current` chosen: its preset, else Custom with its values, else None.
    explicit CTimeControlDlg(const TimeControl& current, QWidget* owner = nullptr);

    /// The control the dialog's choice stands for.
    TimeControl Chosen() const;
    /// The choices in order, None first and Custom last, for tests to click.
    const std::vector<QRadioButton*>& Choices() const { return choices_; }
    QSpinBox* Minutes() const { return minutes_; }
    QSpinBox* Increment() const { return increment_; }

  private:
    std::vector<QRadioButton*> choices_;
    QSpinBox* minutes_ = nullptr;
    QSpinBox* increment_ = nullptr;
};
