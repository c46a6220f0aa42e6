#include "platform/worker.h"

#include <QMetaObject>
#include <QObject>

ThreadWorker::~ThreadWorker() { Wait(); }

void ThreadWorker::Start(std::function<void()> job, QObject* receiver,
                         std::function<void()> finished) {
    Wait();
    // The receiver outlives the thread: its owner waits for the job before it goes, and a
    // queued call to a destroyed object is dropped by Qt.
    thread_ = std::thread([job = std::move(job), receiver, finished = std::move(finished)] {
        job();
        QMetaObject::invokeMethod(receiver, finished, Qt::QueuedConnection);
    });
}

void ThreadWorker::Wait() {
    if (thread_.joinable()) thread_.join();
}

void PostToLoop(QObject* receiver, std::function<void()> call) {
    QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
}
