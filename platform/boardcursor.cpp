/*
 * Gives a widget its own hourglass, then unsets it so the parent's cursor applies again.
 */
#include "platform/boardcursor.h"

#include <QCursor>
#include <QWidget>

void ShowWaitCursorOver(QWidget* widget) { widget->setCursor(QCursor(Qt::WaitCursor)); }

void EndWaitCursorOver(QWidget* widget) { widget->unsetCursor(); }
