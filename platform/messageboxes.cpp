#include "platform/messageboxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

void DesktopMessageBoxes::ShowGameMessage(QWidget* owner, const QString& text) {
    // An empty caption on purpose, not the application's name. Qt hands the window system the
    // application's name for an empty title (on X11 and Wayland alike), and an empty name
    // would fall back to the executable's; a single blank is a title that every window
    // manager draws as an empty caption bar.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral(" "), text, QMessageBox::Ok, owner);
    box.exec();
}

void DesktopMessageBoxes::ShowFileError(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, owner);
    box.exec();
}
