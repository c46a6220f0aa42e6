/*
 * Builds the dialog's choices as one list of radio buttons, None at index 0, preset k at k + 1 and
 * Custom last, and turns the checked one back into a TimeControl in milliseconds. The constructor
 * and Chosen both count on that order, so a new preset needs only a line in the table.
 */
#include "shell/timecontroldlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

struct Preset {
    const char* text;
    int minutes;
    int increment; // seconds a move
};

// After None and before Custom.
const Preset kPresets[] = {
    {"1 + 0", 1, 0}, {"3 + 2", 3, 2}, {"5 + 3", 5, 3}, {"10 + 5", 10, 5}, {"15 + 10", 15, 10},
};

// Minutes and seconds become milliseconds: 3 and 2 give 180,000 and 2,000.
TimeControl Control(int minutes, int increment) {
    return {minutes * 60'000LL, increment * 1'000LL};
}

} // namespace

CTimeControlDlg::CTimeControlDlg(const TimeControl& current, QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Time control"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Minutes for the game + seconds added a move:")));
    choices_.push_back(new QRadioButton(QStringLiteral("&None")));
    for (const Preset& preset : kPresets)
        choices_.push_back(new QRadioButton(QString::fromLatin1(preset.text)));
    choices_.push_back(new QRadioButton(QStringLiteral("&Custom:")));
    for (QRadioButton* choice : choices_)
        layout->addWidget(choice);
    // The Custom button leaves the column to share a row with its spin boxes. The dialog remains
    // its parent, so it still excludes the other radio buttons.
    layout->removeWidget(choices_.back());

    auto* custom = new QHBoxLayout;
    custom->addWidget(choices_.back());
    minutes_ = new QSpinBox;
    minutes_->setRange(1, 180);
    minutes_->setValue(5);
    minutes_->setSuffix(QStringLiteral(" min"));
    increment_ = new QSpinBox;
    increment_->setRange(0, 60);
    increment_->setValue(0);
    increment_->setPrefix(QStringLiteral("+ "));
    increment_->setSuffix(QStringLiteral(" s"));
    custom->addWidget(minutes_);
    custom->addWidget(increment_);
    layout->addLayout(custom);
    // Changing a spin box means Custom.
    connect(minutes_, &QSpinBox::valueChanged, this, [this] { choices_.back()->setChecked(true); });
    connect(increment_, &QSpinBox::valueChanged, this, [this] { choices_.back()->setChecked(true); });

    auto* note = new QLabel(QStringLiteral(
        "The choice applies from the next new game,\nor at once to a game with no move yet."));
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    QRadioButton* chosen = choices_.front();
    // A control of 180,000 and 2,000 ms matches preset 1, so choices_[2] is chosen.
    for (std::size_t k = 0; k < std::size(kPresets); ++k)
        if (Control(kPresets[k].minutes, kPresets[k].increment) == current)
            chosen = choices_[k + 1];
    // A control that is set but matches no preset is shown as Custom, in whole minutes and
    // seconds.
    if (!current.IsNone() && chosen == choices_.front()) {
        minutes_->setValue(static_cast<int>(current.baseMs / 60'000));
        increment_->setValue(static_cast<int>(current.incrementMs / 1'000));
        chosen = choices_.back();
    }
    // Done last, after the spin boxes are filled, because their signals check a button too.
    chosen->setChecked(true);
}

TimeControl CTimeControlDlg::Chosen() const {
    for (std::size_t k = 0; k < std::size(kPresets); ++k)
        if (choices_[k + 1]->isChecked())
            return Control(kPresets[k].minutes, kPresets[k].increment);
    if (choices_.back()->isChecked()) return Control(minutes_->value(), increment_->value());
    // No preset and not Custom leaves None: an empty control.
    return {};
}
