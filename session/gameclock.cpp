/*
 * Stores a remaining time for each side and charges elapsed time only when the running side
 * changes. Between switches the stored times stay untouched, and Remaining subtracts the time
 * since the last switch on the fly. Reset sets the control; without one, Run starts neither side.
 */
#include "session/gameclock.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>

#include "engine/rules/board.h"

std::string TimeControlTag(const TimeControl& control) {
    if (control.IsNone()) return "-";
    return std::to_string(control.baseMs / 1000) + "+" + std::to_string(control.incrementMs / 1000);
}

std::string FormatClock(std::int64_t milliseconds) {
    const std::int64_t ms = std::max<std::int64_t>(milliseconds, 0);
    char text[32];
    // The divisions drop the rest, so 65'999 ms reads 1:05.
    if (ms < 10'000)
        std::snprintf(text, sizeof text, "0:%02d.%d", static_cast<int>(ms / 1000),
                      static_cast<int>(ms % 1000 / 100));
    else
        std::snprintf(text, sizeof text, "%lld:%02d", static_cast<long long>(ms / 60'000),
                      static_cast<int>(ms / 1000 % 60));
    return text;
}

std::int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

GameClock::GameClock(TimeSource now) : now_(std::move(now)) { assert(now_); }

void GameClock::Reset(const TimeControl& control) {
    control_ = control;
    side1_ = side2_ = control.baseMs;
    running_ = 0;
}

void GameClock::Run(int side) {
    assert(side >= 0 && side <= 2);
    if (!Enabled()) side = 0;
    // Moving since_ here would lose the time already used without charging it.
    if (side == running_) return;
    const std::int64_t now = now_();
    if (running_ != 0) TimeOf(running_) = std::max<std::int64_t>(TimeOf(running_) - (now - since_), 0);
    running_ = side;
    since_ = now;
}

void GameClock::MoveMade(int side) {
    assert(side == 1 || side == 2);
    if (!Enabled()) return;
    // Stopping first charges the move, so a side that ran out stands at 0 and gets no increment;
    // 2000 ms left, 1500 used and 3000 added gives 3500.
    Run(0);
    if (TimeOf(side) > 0) TimeOf(side) += control_.incrementMs;
    Run(OpponentOf(side));
}

std::int64_t GameClock::Remaining(int side) const {
    const std::int64_t left = side == 1 ? side1_ : side2_;
    if (side != running_) return left;
    return std::max<std::int64_t>(left - (now_() - since_), 0);
}

int GameClock::FlaggedSide() const {
    if (!Enabled()) return 0;
    if (Remaining(1) == 0) return 1;
    if (Remaining(2) == 0) return 2;
    return 0;
}
