/*
 * Sleeps through QThread; the unsigned cast needs a count of zero or more.
 */
#include "platform/sleeper.h"

#include <QThread>

void DesktopSleeper::Sleep(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}
