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

/// Plays the match, reports each game on `log` and returns the first engine's score. Each
/// game goes to `pgn` as it ends.
MatchScore PlayMatch(const MatchSettings& settings, std::ostream& log, std::ostream& pgn);
