// The evaluation over a reviewed game as a line: one point a position, White's advantage up;
// a click on the graph asks for the position nearest to it.
#pragma once

#include <cstddef>
#include <vector>

#include <QPointF>
#include <QWidget>

#include "engine/analysis/evaluation_text.h"

class EvaluationGraph : public QWidget {
    Q_OBJECT
  public:
    explicit EvaluationGraph(QWidget* parent = nullptr);

    /// The evaluations to plot, the start first; none clears the graph.
    void SetEvaluations(std::vector<Evaluation> positions);
    /// The position marked on the graph: the half-moves before it.
    void SetMarkedPly(std::size_t ply);

    /// Where each position is drawn, in the widget's pixels, the start first.
    std::vector<QPointF> Points() const;
    /// The position whose point is nearest to `x` across; -1 without positions.
    int PlyAt(double x) const;

  signals:
    /// The user clicked the graph at the position after `ply` half-moves.
    void PlyChosen(int ply);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QRectF PlotArea() const;

    std::vector<Evaluation> positions_;
    std::size_t marked_ = 0;
};
