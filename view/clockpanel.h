// The two clocks of a timed game, side by side in a strip under the board: White's on the
// left, Black's on the right, the running one highlighted. It only shows the game's clocks.
#pragma once

#include <QWidget>

class GameClock;

class ClockPanel : public QWidget {
    Q_OBJECT
  public:
    /// Shows `clock`, which must outlive the panel; repainted by whoever sees the time pass.
    ClockPanel(const GameClock& clock, QWidget* parent = nullptr);

    /// The strip's height.
    static constexpr int PanelHeight = 26;

    /// What a side's half shows: "White 4:59" or "Black 0:09.4".
    QString FaceText(int side) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const GameClock& clock_;
};
