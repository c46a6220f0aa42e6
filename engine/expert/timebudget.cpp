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

namespace {

// Moves to go are counted up to this many; unknown, they count as AssumedMovesToGo, as in
// MoveBudget.
constexpr int MostMovesToGo = 50;
// The hard limit is at most this many soft ones...
constexpr int HardPerSoft = 4;
// A fixed time a move keeps back at most this fraction of itself for the hand-over.
constexpr int MostOfMoveTimeForOverhead = 20;

// ... and at most this share of the clock, less as more moves are to be played before it is
// refilled: what the move leaves is the reserve of the moves after it.
std::int64_t MostOfClock(std::int64_t available, int movesToGo) {
    if (movesToGo == 1) return available * 3 / 4;
    if (movesToGo == 2) return available / 2;
    return available * 2 / 5;
}

} // namespace

MoveTime ClockMoveTime(std::int64_t remainingMs, std::int64_t incrementMs, int movesToGo,
                       int overheadMs) {
    const std::int64_t remaining = std::max<std::int64_t>(remainingMs, 0);
    const std::int64_t increment = std::max<std::int64_t>(incrementMs, 0);
    const std::int64_t overhead = std::max(overheadMs, 0);
    const int moves = movesToGo > 0 ? std::min(movesToGo, MostMovesToGo) : AssumedMovesToGo;
    // What this move may take: the clock less its own hand-over and those of the moves to go
    // after it (with the millisecond each of them thinks at least) that their increments do
    // not pay for.
    const std::int64_t laterHandOvers =
        std::max<std::int64_t>(overhead + 1 - increment, 0) * (moves - 1);
    const std::int64_t available = remaining - overhead - laterHandOvers;
    if (available <= 1) return {};
    // The time of the moves to go, each with its increment (the first one's comes after it)
    // and each less its hand-over.
    const std::int64_t pool = remaining + increment * (moves - 1) - overhead * moves;
    const std::int64_t share = std::max<std::int64_t>(pool / moves, 1);
    const std::int64_t hard =
        std::max<std::int64_t>(std::min(share * HardPerSoft, MostOfClock(available, moves)), 1);
    // An iteration begun just before the soft limit may run on to the hard one.
    const std::int64_t soft = std::max<std::int64_t>(std::min(share, hard / 2), 1);
    return {static_cast<int>(std::min<std::int64_t>(soft, 1 << 30)),
            static_cast<int>(std::min<std::int64_t>(hard, 1 << 30))};
}

MoveTime FixedMoveTime(std::int64_t movetimeMs, int overheadMs) {
    // The client that fixes the time a move waits for that long and a little more: a margin
    // made for a clock (30 ms by default) would leave a third of a 100 ms move unused.
    const std::int64_t margin =
        std::min<std::int64_t>(std::max(overheadMs, 0), movetimeMs / MostOfMoveTimeForOverhead);
    const std::int64_t all = std::max<std::int64_t>(movetimeMs - margin, 1);
    const int limit = static_cast<int>(std::min<std::int64_t>(all, 1 << 30));
    return {limit, limit};
}
