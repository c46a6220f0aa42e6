// Where a mouse event lies in the view, to the fraction of a pixel.
#pragma once

#include <QPointF>

class QMouseEvent;
class QWidget;

/// The position of a press (or of any mouse event) in `view`'s pixels, keeping the fraction
/// that a display scale gives.
QPointF PressPosition(const QWidget* view, const QMouseEvent* event);
