// The thread a protocol's searches run on, with the commands that arrive during a search queued
// behind it, so that the protocol's reader never waits: it posts, stops and goes on reading.
// Shared by the UCI and the XBoard sessions.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

class SearchThread {
  public:
    SearchThread();
    /// Stops every search, runs what is still queued, and joins.
    ~SearchThread();
    SearchThread(const SearchThread&) = delete;
    SearchThread& operator=(const SearchThread&) = delete;

    /// Queues a job that changes the engine; it runs after everything posted before it.
    void Post(std::function<void()> job);
    /// Queues a search, which must print its one answer. Returns its ticket (1, 2, ...).
    int PostSearch(std::function<void()> search);
    /// Stops the searches running or queued now; each still gives its answer. With `wait`,
    /// returns once they have (the search's reaction time), else at once.
    void Stop(bool wait = false);
    /// Stops every search, also those posted from now on (quit, the end of the input).
    void StopAll();
    /// Tells the searches posted so far that the opponent played the move pondered on.
    void PonderHit();

    /// True while a job runs or is queued.
    bool Busy() const;
    /// True while the search with `ticket` runs or is queued.
    bool Pending(int ticket) const;
    /// Waits until nothing runs or is queued.
    void Drain();

    // For the running search, on this thread.
    /// Raised when the running search is to stop: pass it as the search's stop flag.
    const std::atomic<bool>& StopFlag() const { return flag_; }
    /// True when a stop reached the running search.
    bool Stopped() const;
    /// Waits until a stop (or, with `orPonderHit`, a ponderhit) reaches the running search.
    void WaitForStop(bool orPonderHit);
    /// Lowers the stop flag after a ponderhit, so that the search can go on, unless a stop came.
    void Resume();

  private:
    void Loop();
    bool StoppedLocked() const { return stopAll_ || current_ <= stopTicket_; }

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::pair<std::function<void()>, int>> queue_; ///< job, and its ticket or 0
    int posted_ = 0;       ///< searches posted
    int finished_ = 0;     ///< the ticket of the last search that ended
    int stopTicket_ = 0;   ///< the searches up to this ticket are to stop
    int ponderTicket_ = 0; ///< the searches up to this ticket had their ponderhit
    int current_ = 0;      ///< the running search's ticket, 0 when none runs
    bool stopAll_ = false;
    bool running_ = false;
    bool quit_ = false;
    std::atomic<bool> flag_{false};
    std::thread worker_; // last: it starts once everything above is ready
};
