// A match: every opening played with both colours, games in parallel, the score and the PGN.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/match/elo.h"
#include "tools/match/game.h"
#include "tools/match/openings.h"

struct EngineSpec {
    std::string command;
    std::string name;
    std::vector<std::string> options; ///< "NAME=VALUE", sent as setoption before each game series
};

struct MatchSettings {
    EngineSpec first, second;
    std::vector<Opening> openings;
    std::vector<int> variants; ///< one, or both: then the openings alternate between them
    TimeControl control;
    int concurrency = 1;
};

/// How the engines used their time over a match.
struct MatchTiming {
    int lostOnTime[2] = {};       ///< games the first [0] and the second [1] lost on time
    long long thinkingMs[2] = {}; ///< their time from "go" to "bestmove", all moves together
    long long moves[2] = {};      ///< and their moves
};

/// Plays the match, reports each game on `log` and returns the first engine's score. Each
/// game goes to `pgn` as it ends. `timing`, when given, gets how the engines used their time.
MatchScore PlayMatch(const MatchSettings& settings, std::ostream& log, std::ostream& pgn,
                     MatchTiming* timing = nullptr);
