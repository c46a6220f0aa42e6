// The limits of a UCI "go" command, and the time a search may take under a clock.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct GoCommand {
    int depth = 0;                                                 ///< 0: no depth limit
    std::uint64_t nodes = 0;                                       ///< 0: no node limit
    int movetime = 0;                                              ///< milliseconds; 0: none
    int wtime = -1, btime = -1, winc = 0, binc = 0, movestogo = 0; ///< -1: no clock
    bool infinite = false; ///< also set by a "go" with no limit at all
};

/// The limits that the words after "go" give, or what is wrong with them.
std::variant<GoCommand, std::string> ParseGo(const std::vector<std::string>& words);

/// Milliseconds that `side` may think: movetime when given, else a share of its clock (0 when
/// neither is given: the move is limited by depth or nodes, or by "stop").
int ThinkingTime(const GoCommand& go, int side);
