// Games and positions that come in as text or bytes: from a file or the clipboard.
#pragma once

#include <string>
#include <string_view>

#include <optional>

#include "engine/notation/pgn.h"
#include "engine/rules/rules.h"

struct IncomingGame {
    enum Kind {
        Game,     ///< `game` holds it
        NotAGame, ///< neither a FEN, a PGN nor a saved position: ignored by a paste
        Refused,  ///< a FEN or PGN that cannot be played here; `reason` says why
    };
    Kind kind = NotAGame;
    PgnGame game;
    bool tagged = false; ///< a PGN's game, whose header holds the tags it came with
    std::string reason;
};

/// Reads a FEN or a PGN (its last game). A FEN's game has `variant` as its rules, or the online
/// game's `online` when there is one, its castling rights and en passant square read too.
IncomingGame ReadGameText(std::string_view text, int variant,
                          const std::optional<Rules>& online = std::nullopt);

/// Reads a file's contents: a 64-byte saved position (the player to move), else as text.
IncomingGame ReadGameBytes(std::string_view bytes, int variant,
                           const std::optional<Rules>& online = std::nullopt);
