// The evaluation bar beside the board: White's share from the bottom, Black's above it.
#pragma once

#include <QWidget>

#include "engine/analysis/evaluation_text.h"

/// White's share of the bar: 0.5 at 0.0, 0.05 to 0.95 as the pawns go from -5 to +5 (no
/// further), 1 or 0 for a proven win.
double WhiteShare(const Evaluation& evaluation);

class EvaluationBar : public QWidget {
    Q_OBJECT
  public:
    explicit EvaluationBar(QWidget* parent = nullptr);

    /// Shows `share` (0 to 1) of the bar as White's.
    void SetWhiteShare(double share);
    double WhiteShareShown() const { return share_; }
    /// The rows of White's part, from the bottom, inside the frame.
    int WhiteRows() const;

    static constexpr int BarWidth = 12;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double share_ = 0.5;
};
