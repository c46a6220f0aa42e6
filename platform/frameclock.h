// The time an animation is drawn at: a steady clock on the desktop, a hand-set one in tests.
#pragma once

#include <QElapsedTimer>

class FrameClock {
  public:
    virtual ~FrameClock() = default;
    /// Milliseconds since an arbitrary start; never goes back.
    virtual qint64 NowMs() const = 0;
};

class SteadyFrameClock : public FrameClock {
  public:
    SteadyFrameClock() { started_.start(); }
    qint64 NowMs() const override { return started_.elapsed(); }

  private:
    QElapsedTimer started_;
};
