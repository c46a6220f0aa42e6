/*
 * Paints both clocks afresh from the GameClock it refers to. It stores no time of its own, so a
 * change shows only after a repaint.
 */
#include "view/clockpanel.h"

#include <QPainter>
#include <qdrawutil.h>

#include "engine/rules/board.h"
#include "session/gameclock.h"

ClockPanel::ClockPanel(const GameClock& clock, QWidget* parent) : QWidget(parent), clock_(clock) {
    // Qt no longer clears the background, so paintEvent must cover every pixel itself; its first
    // fill also paints the gap between the two boxes.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(PanelHeight);
}

QString ClockPanel::FaceText(int side) const {
    return QString::fromLatin1(side == Side2 ? "White  " : "Black  ") +
           QString::fromStdString(FormatClock(clock_.Remaining(side)));
}

void ClockPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const int half = width() / 2;
    const int sides[] = {Side2, Side1};
    for (int k = 0; k < 2; ++k) {
        const int side = sides[k];
        // At width 201, half is 100: the left box covers columns 0 to 98, column 99 stays as the
        // gap, and the right box takes the remaining 101, odd pixel included.
        const QRect box(k * half, 0, k == 0 ? half - 1 : width() - half, height());
        const bool running = clock_.Running() == side;
        // Sunken like the board's edge; the clock that runs is lit.
        qDrawWinPanel(&painter, box, palette(), true,
                      running ? &palette().brush(QPalette::Highlight) : &palette().brush(QPalette::Base));
        painter.setPen(running ? palette().color(QPalette::HighlightedText)
                               : palette().color(QPalette::Text));
        painter.drawText(box, Qt::AlignCenter, FaceText(side));
    }
}
