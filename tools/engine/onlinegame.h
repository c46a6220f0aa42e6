// A game under one of the online rules (Antichess, Giveaway, Suicide) as a protocol keeps it:
// the position with castling and en passant, and the keys of the positions before it for the
// repetition rule. UCI's "position" command reads one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/rules/rules.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantposition.h"

struct OnlineGame {
    VariantPosition position;
    std::vector<PositionKey> earlier; ///< the keys of the positions before `position`
};

/// The initial layout under `rules`, with the castling rights when the rules castle.
OnlineGame StartOnlineGame(const Rules& rules);

/// Plays a move the rules allow in the game's position.
void PlayOnline(OnlineGame* game, const VariantMove& move);

/// How the game stands: its end under `rules`, repetitions included.
GameEnd OnlineGameEnd(const OnlineGame& game, const Rules& rules);

struct OnlineGameSetUp {
    OnlineGame game;
    std::optional<std::string> error;
};

/// The game that the words after "position" give ("startpos" or "fen F1 .. F6", then
/// optionally "moves m1 m2 ..."), as ParseUciPosition does for the classic rules: the moves
/// before the first refused one stand.
OnlineGameSetUp ParseOnlinePosition(const std::vector<std::string>& words, const Rules& rules);
