// One game between two UCI engines, refereed by our rules.
#pragma once

#include <string>
#include <vector>

#include "engine/rules/board.h"
#include "tools/match/referee.h"
#include "tools/match/uciprocess.h"

/// How long an engine may think: "go movetime N" or "go nodes N".
struct TimeControl {
    int movetime = 0;
    long long nodes = 0;
    /// The "go" command that asks for one move.
    std::string GoCommand() const;
    /// How long to wait for an answer before the engine forfeits.
    int PatienceMilliseconds() const;
};

struct PlayedGame {
    Outcome outcome = Outcome::Running;
    std::string reason;
    std::vector<PackedMove> moves; ///< every move from the initial layout, the opening's too
};

/// Plays the opening, then lets `white` (side 2) and `black` (side 1) answer in turn until the
/// referee ends the game. Both engines must already speak UCI with the variant set.
PlayedGame PlayGame(UciProcess& white, UciProcess& black, const std::vector<PackedMove>& opening,
                    int variant, const TimeControl& control);
