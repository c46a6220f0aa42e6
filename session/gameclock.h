// The two clocks of a game under a time control: the side to move's runs, each side gets the
// increment after its own move, and a side whose time reaches 0 has lost. The time comes from
// a source given to the clock (a steady clock in the game, a hand-set one in tests).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// Minutes and seconds a move, in milliseconds; a base of 0 is no control at all.
struct TimeControl {
    std::int64_t baseMs = 0;
    std::int64_t incrementMs = 0;

    bool IsNone() const { return baseMs <= 0; }
    friend bool operator==(const TimeControl&, const TimeControl&) = default;
};

/// The PGN TimeControl tag's value: seconds "+" increment seconds ("300+3"); "-" for none.
std::string TimeControlTag(const TimeControl& control);

/// A clock's face: "m:ss", with tenths below ten seconds ("0:09.4"); never below "0:00.0".
/// Time is cut down to the shown unit, never rounded up, so 0 shows only once it is spent.
std::string FormatClock(std::int64_t milliseconds);

/// Milliseconds on a steady clock: the game's time source.
std::int64_t SteadyMilliseconds();

class GameClock {
  public:
    using TimeSource = std::function<std::int64_t()>;

    /// No control, nothing running, the time read from `now`.
    explicit GameClock(TimeSource now = SteadyMilliseconds);

    /// Both sides get the control's base time; nothing runs.
    void Reset(const TimeControl& control);
    const TimeControl& Control() const { return control_; }
    bool Enabled() const { return !control_.IsNone(); }

    /// `side` (1 or 2) runs from now, 0 stops both; the side that ran until now is charged.
    /// The side running already goes on as it was.
    void Run(int side);
    /// The side running, 0 when stopped.
    int Running() const { return running_; }
    /// Charges the side that ran, adds the increment to `side`, whose move it was, and lets the
    /// other side run: the clock press after a move. A side that has lost on time gets none.
    void MoveMade(int side);

    /// What `side` has left now, never below 0.
    std::int64_t Remaining(int side) const;
    /// The side whose time is spent, 0 when none (or without a control).
    int FlaggedSide() const;

  private:
    std::int64_t& TimeOf(int side) { return side == 1 ? side1_ : side2_; }

    TimeSource now_;
    TimeControl control_;
    std::int64_t side1_ = 0, side2_ = 0; ///< left when the running side started
    int running_ = 0;
    std::int64_t since_ = 0; ///< when the running side started
};
