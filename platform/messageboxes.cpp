#include "platform/messageboxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

void DesktopMessageBoxes::ShowGameMessage(QWidget* owner, const QString& text) {
    // An empty caption on purpose, not the application's name.
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, owner);
    box.exec();
}

void DesktopMessageBoxes::ShowFileError(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, owner);
    box.exec();
}
