// The view's one window timer: at most one tick pending, restarted rather than doubled.
#pragma once

class QObject;

class ViewTimer {
  public:
    /// Ticks arrive as QTimerEvents at `owner`; IsTick tells them apart from other timers.
    explicit ViewTimer(QObject* owner) : owner_(owner) {}
    ~ViewTimer();
    ViewTimer(const ViewTimer&) = delete;
    ViewTimer& operator=(const ViewTimer&) = delete;

    /// Starts ticking every `periodMs`; a running timer is replaced, never doubled. A blocked
    /// event loop gets one tick when it comes back, not one per missed period.
    void Start(int periodMs);
    /// Stops the ticks; harmless when not running.
    void Stop();
    bool IsRunning() const { return id_ != 0; }
    /// True for the timer event of this timer while it runs.
    bool IsTick(int timerId) const { return id_ != 0 && timerId == id_; }
    /// The id of the running timer's events, 0 when stopped.
    int Id() const { return id_; }

  private:
    QObject* owner_;
    int id_ = 0;
};
