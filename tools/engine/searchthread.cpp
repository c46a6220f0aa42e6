/*
 * Runs posted jobs one at a time, in order, on a single thread. Searches get rising ticket
 * numbers, while plain jobs carry 0. Stops and ponder hits record the latest ticket, so they cover
 * the searches posted so far. The shared fields are changed under one lock, and each change that a
 * waiter may depend on is followed by a notification.
 */
#include "tools/engine/searchthread.h"

SearchThread::SearchThread() : worker_([this] { Loop(); }) {}

SearchThread::~SearchThread() {
    // Searches are told to stop before the wait for the queue, or an endless one would block
    // destruction.
    StopAll();
    Drain();
    {
        std::lock_guard<std::mutex> hold(lock_);
        quit_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void SearchThread::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        queue_.emplace_back(std::move(job), 0);
    }
    changed_.notify_all();
}

int SearchThread::PostSearch(std::function<void()> search) {
    int ticket = 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        ticket = ++posted_;
        queue_.emplace_back(std::move(search), ticket);
    }
    changed_.notify_all();
    return ticket;
}

void SearchThread::Stop(bool wait) {
    std::unique_lock<std::mutex> hold(lock_);
    const int last = stopTicket_ = posted_;
    if (current_ > 0) flag_ = true;
    changed_.notify_all();
    // Searches finish in ticket order, so this waits for those posted before the stop and no later
    // ones. Called from within such a search it would never return, since finished_ moves on only
    // after the job does.
    if (wait) changed_.wait(hold, [&] { return finished_ >= last; });
}

void SearchThread::StopAll() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopAll_ = true;
        stopTicket_ = posted_;
        if (current_ > 0) flag_ = true;
    }
    changed_.notify_all();
}

void SearchThread::PonderHit() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        ponderTicket_ = posted_;
        if (current_ > 0) flag_ = true; // the pondering search ends; its owner goes on
    }
    changed_.notify_all();
}

bool SearchThread::Busy() const {
    std::lock_guard<std::mutex> hold(lock_);
    return running_ || !queue_.empty();
}

bool SearchThread::Pending(int ticket) const {
    std::lock_guard<std::mutex> hold(lock_);
    return ticket > finished_;
}

void SearchThread::Drain() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return !running_ && queue_.empty(); });
}

bool SearchThread::Stopped() const {
    std::lock_guard<std::mutex> hold(lock_);
    return StoppedLocked();
}

void SearchThread::WaitForStop(bool orPonderHit) {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [&] { return StoppedLocked() || (orPonderHit && current_ <= ponderTicket_); });
}

void SearchThread::Resume() {
    std::lock_guard<std::mutex> hold(lock_);
    // Clears a flag raised by a ponder hit, but keeps it up when a real stop has come.
    flag_ = StoppedLocked();
}

void SearchThread::Loop() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return quit_ || !queue_.empty(); });
        if (queue_.empty()) return;
        auto [job, ticket] = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the removal from the queue, so Drain cannot see an empty
        // queue and an idle thread in between.
        running_ = true;
        if (ticket > 0) {
            current_ = ticket;
            // A stop that came before the search began still stops it.
            flag_ = StoppedLocked();
        }
        // The job runs without the lock, so that other threads can post and stop meanwhile.
        hold.unlock();
        job();
        hold.lock();
        running_ = false;
        if (ticket > 0) {
            finished_ = ticket;
            current_ = 0;
            flag_ = false;
        }
        changed_.notify_all();
    }
}
