// The limits of a UCI "go" command, and the time a search may take under a clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/expert/timebudget.h"

struct GoCommand {
    int depth = 0;                                                 ///< 0: no depth limit
    std::uint64_t nodes = 0;                                       ///< 0: no node limit
    int movetime = 0;                                              ///< milliseconds; 0: none
    int wtime = -1, btime = -1, winc = 0, binc = 0, movestogo = 0; ///< -1: no clock
    int mate = 0;          ///< a win in this many moves is looked for; 0: none
    bool infinite = false; ///< also set by a "go" with no limit at all
    bool ponder = false;   ///< thinks on the opponent's time until "ponderhit" or "stop"
    bool smallest = false; ///< a limit of 0 was given: the smallest search, answered at once
    std::vector<std::string> searchmoves; ///< the root's moves to choose among; empty: all
};

/// The limits that the words after "go" give. Never refuses a "go": unknown words are
/// skipped, a limit without a readable number is left out and named in `complaints`, a
/// negative clock or increment counts as 0.
GoCommand ParseGo(const std::vector<std::string>& words,
                  std::vector<std::string>* complaints = nullptr);

/// Milliseconds that `side` may think: movetime when given, else a share of its clock less
/// `overheadMs` (0 when neither is given: the move is limited by depth or nodes, or by "stop").
int ThinkingTime(const GoCommand& go, int side, int overheadMs = MoveSafetyMarginMs);

/// The limits a search for `side` runs under; all 0 for one that waits for "stop".
struct GoLimits {
    int depth = 0;
    std::uint64_t nodes = 0;
    int milliseconds = 0; ///< ThinkingTime
    /// The Expert's time manager's limits: "movetime" less the overhead as both, or those of
    /// ClockMoveTime under a clock; 0 when the move has no time limit.
    int softMilliseconds = 0, hardMilliseconds = 0;
};

/// What `go` asks of a search for `side`: a limit of 0, or a clock for the other side alone,
/// is the smallest search (depth 1); "mate N" looks no deeper than a win in N can lie.
/// "movestogo" counts only with a clock.
GoLimits LimitsOf(const GoCommand& go, int side, int overheadMs = MoveSafetyMarginMs);
