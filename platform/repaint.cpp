#include "platform/repaint.h"

#include <QWidget>

void InvalidateWithoutErasing(QWidget* widget) { widget->update(); }

void DrawNow(QWidget* widget) { widget->repaint(); }

// Qt cannot tell whether a paint is pending, and a board costs well under a millisecond to
// draw, so painting once more is the simple way to be sure nothing waits.
void UpdateWindow(QWidget* widget) { widget->repaint(); }
