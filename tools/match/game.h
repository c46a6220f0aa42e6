// One game between two UCI engines, refereed by our rules.
#pragma once

#include <string>
#include <vector>

#include "engine/rules/board.h"
#include "tools/match/referee.h"
#include "tools/match/uciprocess.h"

/// How long an engine may think: "go movetime N", "go nodes N", or a clock for each side.
struct TimeControl {
    int movetime = 0;
    long long nodes = 0;
    /// With a base, each side has a clock that starts at it and gains the increment after each
    /// of its moves (milliseconds); the engines get "go wtime ... binc" and lose on time when
    /// their clock runs out.
    long long baseMs = 0, incrementMs = 0;
    /// The "go" command that asks for one move without a clock.
    std::string GoCommand() const;
    /// How long to wait for an answer before the engine forfeits.
    int PatienceMilliseconds() const;
};

struct PlayedGame {
    Outcome outcome = Outcome::Running;
    std::string reason;
    std::vector<PackedMove> moves; ///< every move from the initial layout, the opening's too
    bool lostOnTime = false;       ///< the loser's clock ran out
    /// Time from "go" to "bestmove" and moves answered, of White [0] and Black [1].
    long long thinkingMs[2] = {};
    int answered[2] = {};
};

/// Plays the opening, then lets `white` (side 2) and `black` (side 1) answer in turn until the
/// referee ends the game. Both engines must already speak UCI with the variant set.
PlayedGame PlayGame(UciProcess& white, UciProcess& black, const std::vector<PackedMove>& opening,
                    int variant, const TimeControl& control);
