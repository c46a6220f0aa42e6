// The time manager of one search: whether another iteration may start and when the search must
// stop, from the move's soft and hard limits and from what the iterations found so far. It reads
// the time through a clock that can be replaced, so that tests can run it on a fake one.
#pragma once

#include <cstdint>
#include <functional>

namespace expert {

/// Milliseconds since some fixed moment.
using MillisecondClock = std::function<std::int64_t()>;
/// The machine's steady clock.
MillisecondClock SteadyMilliseconds();

class TimeManager {
  public:
    /// Starts the move's time. No iteration starts after `softMs` (scaled by what the iterations
    /// find, never past `hardMs`); the search stops at `hardMs`. 0 is no limit of that kind; a
    /// soft limit of 0 under a hard one is three fifths of it. Equal limits are a fixed time a
    /// move (UCI "movetime"), spent whole whatever the iterations find: time saved is lost.
    void Start(MillisecondClock clock, int softMs, int hardMs);

    int Elapsed() const;
    /// True once the hard limit has passed: the search must stop now.
    bool HardLimitReached() const { return hard_ > 0 && Elapsed() >= hard_; }

    /// After each finished iteration: the best move found (any number that names it), its score,
    /// and how many plies of its line after it are forced (the side to move has one move there).
    /// A best move that changed, or a score that fell, buys time; a forced line saves it.
    void Iteration(int bestMove, int score, int forcedPlies);
    /// The root has a single move: nothing to think about, the first iteration is the answer.
    void OneMove() { oneMove_ = true; }

    /// True when another iteration may start.
    bool StartNext() const;
    /// The soft limit as the iterations so far have scaled it (0: none).
    int SoftLimit() const;

  private:
    MillisecondClock clock_;
    std::int64_t start_ = 0;
    int soft_ = 0, hard_ = 0;
    int iterations_ = 0;
    int lastMove_ = 0, lastScore_ = 0;
    double changes_ = 0; ///< recent changes of the best move, older ones fading by half
    double drop_ = 1;    ///< the factor the last fall of the score buys
    double forced_ = 1;  ///< the factor a forced line saves
    bool oneMove_ = false;
};

} // namespace expert
