/*
 * Keeps at most one Qt timer alive on the owner, replacing it on restart.
 */
#include "platform/viewtimer.h"

#include <QObject>

ViewTimer::~ViewTimer() { Stop(); }

void ViewTimer::Start(int periodMs) {
    Stop();
    id_ = owner_->startTimer(periodMs, Qt::PreciseTimer);
}

void ViewTimer::Stop() {
    if (id_ == 0) return;
    owner_->killTimer(id_);
    id_ = 0;
}
