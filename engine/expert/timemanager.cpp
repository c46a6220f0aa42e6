#include "engine/expert/timemanager.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "engine/expert/searchcore.h"

namespace expert {

namespace {

// A fall of this much (or more) between two iterations buys the most extra time.
constexpr int BigDrop = 150;
constexpr double MostForDrop = 1.75;
// A line whose next two plies are forced is half decided already.
constexpr double ForcedTwo = 0.5, ForcedOne = 0.75;

} // namespace

MillisecondClock SteadyMilliseconds() {
    return [] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
    };
}

void TimeManager::Start(MillisecondClock clock, int softMs, int hardMs) {
    clock_ = std::move(clock);
    start_ = clock_ ? clock_() : 0;
    hard_ = std::max(hardMs, 0);
    soft_ = softMs > 0 ? softMs : hard_ * 3 / 5;
    if (hard_ > 0) soft_ = std::min(soft_, hard_);
    iterations_ = 0;
    lastMove_ = lastScore_ = 0;
    changes_ = 0;
    drop_ = forced_ = 1;
    oneMove_ = false;
}

int TimeManager::Elapsed() const { return clock_ ? static_cast<int>(clock_() - start_) : 0; }

void TimeManager::Iteration(int bestMove, int score, int forcedPlies) {
    changes_ /= 2;
    if (iterations_ > 0 && bestMove != lastMove_) changes_ += 1;
    // Proven results say nothing about a fall: their scores count plies, not material.
    const bool measured = std::abs(score) < MateBound && std::abs(lastScore_) < MateBound;
    if (iterations_ > 0 && measured) {
        const int fall = std::clamp(lastScore_ - score, 0, BigDrop);
        drop_ = 1 + (MostForDrop - 1) * fall / BigDrop;
    }
    forced_ = forcedPlies >= 2 ? ForcedTwo : forcedPlies == 1 ? ForcedOne : 1;
    lastMove_ = bestMove;
    lastScore_ = score;
    ++iterations_;
}

int TimeManager::SoftLimit() const {
    if (soft_ <= 0) return 0;
    // A fixed time a move: what is not spent on this move is lost, so all of it is used.
    if (soft_ == hard_) return hard_;
    // The best move changing at every iteration doubles the time; one that has held for a few
    // iterations leaves it as planned.
    const double scaled = soft_ * (1 + std::min(changes_, 1.0)) * drop_ * forced_;
    const int limit = std::max(1, static_cast<int>(scaled));
    return hard_ > 0 ? std::min(limit, hard_) : limit;
}

bool TimeManager::StartNext() const {
    if (soft_ <= 0) return true; // no clock: the depth or the nodes, or a stop, end the search
    if (oneMove_ && iterations_ > 0) return false;
    return Elapsed() < SoftLimit();
}

} // namespace expert
