/*
 * Plots one point for each evaluation, evenly spread across the width, and turns a click back into
 * the index of a point. Points() is the single source of the geometry: painting and PlyAt both
 * call it, so a click always agrees with the line drawn. It is computed anew each time from the
 * widget's size, so a resize leaves nothing stale.
 */
#include "view/evaluationgraph.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "view/reviewtext.h"

namespace {

constexpr int Inset = 3; // the points at the ends stay clear of the frame

} // namespace

EvaluationGraph::EvaluationGraph(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EvaluationGraph"));
    setCursor(Qt::PointingHandCursor);
}

void EvaluationGraph::SetEvaluations(std::vector<Evaluation> positions) {
    positions_ = std::move(positions);
    update();
}

void EvaluationGraph::SetMarkedPly(std::size_t ply) {
    marked_ = ply;
    update();
}

QRectF EvaluationGraph::PlotArea() const {
    return QRectF(rect()).adjusted(Inset, Inset, -Inset, -Inset);
}

std::vector<QPointF> EvaluationGraph::Points() const {
    std::vector<QPointF> points;
    const QRectF area = PlotArea();
    const std::size_t count = positions_.size();
    // A single position has no interval to divide by: step 0 puts it at the left edge.
    const double step = count > 1 ? area.width() / static_cast<double>(count - 1) : 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double up = GraphPawns(positions_[i]) / GraphPawnLimit; // -1 .. 1
        // Pixel rows grow downwards, so a positive value is subtracted to rise above the centre.
        points.emplace_back(area.left() + step * static_cast<double>(i),
                            area.center().y() - up * area.height() / 2);
    }
    return points;
}

// With points at 25 and 50, x = 40 picks the second. On a tie the earlier ply wins, as min_element
// keeps the first, and an x beyond either end picks the end point.
int EvaluationGraph::PlyAt(double x) const {
    const std::vector<QPointF> points = Points();
    if (points.empty()) return -1;
    const auto nearest = std::min_element(points.begin(), points.end(), [x](QPointF a, QPointF b) {
        return std::abs(a.x() - x) < std::abs(b.x() - x);
    });
    return static_cast<int>(nearest - points.begin());
}

void EvaluationGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x40, 0x40, 0x40)); // Black's half
    const QRectF area = PlotArea();
    const std::vector<QPointF> points = Points();
    if (points.empty()) return;
    // White's advantage is the light area under the line: the higher, the more of it.
    QPainterPath white;
    // The outline starts and ends below the plot area, at the widget's bottom edge, so the light
    // area also fills the inset there.
    white.moveTo(area.left(), rect().bottom() + 1);
    for (QPointF point : points)
        white.lineTo(point);
    white.lineTo(area.right(), rect().bottom() + 1);
    white.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(white, QColor(0xF0, 0xF0, 0xF0));
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
    painter.drawLine(QPointF(rect().left(), area.center().y()),
                     QPointF(rect().right(), area.center().y()));
    // SetMarkedPly does not check its value; a ply without a point simply gets no marker.
    if (marked_ < points.size()) {
        painter.setPen(QPen(QColor(0x40, 0x60, 0xFF), 1));
        painter.drawLine(QPointF(points[marked_].x(), rect().top()),
                         QPointF(points[marked_].x(), rect().bottom()));
        painter.setBrush(QColor(0x40, 0x60, 0xFF));
        painter.drawEllipse(points[marked_], 2.5, 2.5);
    }
}

void EvaluationGraph::mousePressEvent(QMouseEvent* event) {
    const int ply = PlyAt(event->position().x());
    if (event->button() == Qt::LeftButton && ply >= 0) emit PlyChosen(ply);
    QWidget::mousePressEvent(event);
}
