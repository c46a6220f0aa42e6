/*
 * Maps an evaluation to a share from 0 to 1 and paints that share as light rows rising from the
 * bottom. The mapping stands apart from the widget, which keeps only the clamped share and derives
 * its rows from the current height at each paint.
 */
#include "view/evaluationbar.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int Frame = 1;             // the sunken line around the bar
constexpr int SaturatingPawns = 500; // centipawns past which the bar no longer moves
constexpr double LargestShare = 0.95; // of an evaluation that is no proven win

} // namespace

double WhiteShare(const Evaluation& evaluation) {
    // A mate decides by its sign alone; centipawns are not read.
    if (evaluation.mateIn != 0) return evaluation.mateIn > 0 ? 1.0 : 0.0;
    // +250 gives 0.5, hence a share of 0.5 + 0.45 * 0.5 = 0.725.
    const double pawns =
        std::clamp(evaluation.centipawns, -SaturatingPawns, SaturatingPawns) / double(SaturatingPawns);
    return 0.5 + (LargestShare - 0.5) * pawns;
}

EvaluationBar::EvaluationBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("EvaluationBar"));
}

void EvaluationBar::SetWhiteShare(double share) {
    share = std::clamp(share, 0.0, 1.0);
    if (share == share_) return;
    share_ = share;
    update();
}

int EvaluationBar::WhiteRows() const {
    const int inside = std::max(0, height() - 2 * Frame);
    return static_cast<int>(std::lround(share_ * inside));
}

void EvaluationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), true, Frame);
    const QRect inside = rect().adjusted(Frame, Frame, -Frame, -Frame);
    const int white = WhiteRows();
    painter.fillRect(inside.adjusted(0, 0, 0, -white), QColor(0x40, 0x40, 0x40));
    // QRect::bottom() is the last row inside, hence the + 1.
    painter.fillRect(QRect(inside.left(), inside.bottom() + 1 - white, inside.width(), white),
                     QColor(0xf4, 0xf4, 0xf4));
}
