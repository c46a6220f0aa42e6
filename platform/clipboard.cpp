/*
 * Passes text to and from Qt's application clipboard, so a QGuiApplication must exist first.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QString DesktopClipboard::Text() const { return QGuiApplication::clipboard()->text(); }

void DesktopClipboard::SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
