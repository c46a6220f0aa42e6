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

/// The two limits of one move: no new iteration starts after `softMs`, and the search stops at
/// `hardMs` whatever it is doing. Both at least 1, the soft one never past the hard one.
struct MoveTime {
    int softMs = 1;
    int hardMs = 1;
};

/// A move's limits under a clock (UCI "go wtime ... movestogo"): `remainingMs` on the clock,
/// `incrementMs` added after the move, `movesToGo` moves until it is refilled (0: unknown), and
/// `overheadMs` lost on each move's hand-over. The soft limit is the move's share of the time
/// left for the moves to go; the hard one a few times that, but never so much that the clock
/// keeps no reserve for the moves after it: spending the hard limit on every move still reaches
/// the control with time on the clock.
MoveTime ClockMoveTime(std::int64_t remainingMs, std::int64_t incrementMs, int movesToGo,
                       int overheadMs);

/// A fixed time a move (UCI "go movetime"): all of it less the overhead, the overhead counted
/// up to a twentieth of the move time, as both limits.
MoveTime FixedMoveTime(std::int64_t movetimeMs, int overheadMs);
