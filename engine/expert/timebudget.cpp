#include "engine/expert/timebudget.h"

#include <algorithm>

namespace {

// Moves left when the clock does not say: a game here rarely lasts 60 moves a side, and a
// budget that assumes fewer runs the clock down before the end of a long one.
constexpr int AssumedMovesToGo = 30;
// Never more than this fraction of the clock on one move, however large the increment: with
// little time left each move then takes a fifth of it, and the increment refills the clock.
constexpr int MostOfClockDivisor = 5;

} // namespace

int MoveBudget(std::int64_t remainingMs, std::int64_t incrementMs, int movesToGo, int marginMs) {
    const std::int64_t remaining = std::max<std::int64_t>(remainingMs, 0);
    const std::int64_t increment = std::max<std::int64_t>(incrementMs, 0);
    const int moves = movesToGo > 0 ? movesToGo : AssumedMovesToGo;
    const std::int64_t share = remaining / moves + increment * 3 / 4;
    const std::int64_t budget = std::min(share, remaining / MostOfClockDivisor) - marginMs;
    // 0 would mean "no limit" to the search; its first iteration is far quicker than the margin.
    return static_cast<int>(std::max<std::int64_t>(budget, 1));
}
