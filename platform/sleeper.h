// Suspending the user-interface thread.
#pragma once

class Sleeper {
  public:
    virtual ~Sleeper() = default;
    /// Blocks the calling thread for `milliseconds`; nothing is handled meanwhile.
    virtual void Sleep(int milliseconds) = 0;
};

class DesktopSleeper : public Sleeper {
  public:
    void Sleep(int milliseconds) override;
};
