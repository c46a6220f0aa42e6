#include "view/pointerposition.h"

#include <cmath>

#include <QMouseEvent>
#include <QWidget>

// At a fractional display scale Qt rounds a widget's position() to whole pixels, which would put
// a press on the last screen pixel of a square into the next square; the window's
// scenePosition() keeps the fraction. An event made up by hand (a test's) may carry the widget's
// own position there instead, a whole pixel or more away, and then position() is all there is.
QPointF PressPosition(const QWidget* view, const QMouseEvent* event) {
    const QPointF exact = view->mapFrom(view->window(), event->scenePosition());
    const QPointF rounding = exact - event->position();
    if (std::abs(rounding.x()) < 1 && std::abs(rounding.y()) < 1) return exact;
    return event->position();
}
