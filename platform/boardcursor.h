// The hourglass over one widget alone, for as long as the computer thinks on its own thread.
#pragma once

class QWidget;

/// Shows the wait cursor over `widget` (and not over the menus, which stay usable).
void ShowWaitCursorOver(QWidget* widget);

/// Gives `widget` its ordinary cursor back.
void EndWaitCursorOver(QWidget* widget);
