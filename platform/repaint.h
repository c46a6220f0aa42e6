// Asking a widget to be painted: later, or right now.
#pragma once

class QWidget;

/// Marks the whole widget for painting at the next paint event. The background is never
/// erased first: the widget must paint every pixel itself (it sets Qt::WA_OpaquePaintEvent).
void InvalidateWithoutErasing(QWidget* widget);

/// Paints the whole widget now, before returning, whatever is pending.
void DrawNow(QWidget* widget);

/// Carries out a pending paint of the widget now.
void UpdateWindow(QWidget* widget);
