// The time manager: how long the Expert may think about one move under a clock. The game's
// clocks and the engine tool's UCI "go wtime/btime" both ask it.
#pragma once

#include <cstdint>

/// Kept back from every budget for the hand-over of the move between threads (or through a
/// pipe) and the search's own reaction to its deadline.
inline constexpr int MoveSafetyMarginMs = 30;

/// Milliseconds to spend on a move with `remainingMs` on the clock and `incrementMs` added after
/// it: a share of the clock (1/movesToGo, 1/30 when 0) and most of the increment, never more
/// than a fifth of the clock nor more than the clock less the safety margin (`marginMs`, a
/// UCI client's Move Overhead); at least 1.
int MoveBudget(std::int64_t remainingMs, std::int64_t incrementMs, int movesToGo = 0,
               int marginMs = MoveSafetyMarginMs);
