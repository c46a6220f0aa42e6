// Games as PGN: the seven standard tags, the variant, SetUp and FEN when the game did not start
// from the initial layout with White to move, moves in SAN numbered as in chess, the result.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/notation/gamerecord.h"

struct PgnHeader {
    std::string event = "Casual game";
    std::string site = "?";
    std::string date = "????.??.??"; ///< "YYYY.MM.DD"
    std::string round = "-";
    std::string white = "Player";
    std::string black = "Nullmate Easy";
    int variant = 1; ///< RulesVariant: KingMustDie 1, AllMustDie 0
};

/// The game as PGN text, ending in a newline.
std::string WritePgn(const GameRecord& game, const PgnHeader& header);

struct PgnGame {
    GameRecord game;
    PgnHeader header;
};

/// The last game in `text`: our own PGN, or an antichess / suicide / losing-chess PGN of another
/// program when every move is allowed here. The variant comes from the Variant tag (ours, or
/// any other variant name read as `defaultVariant`). Refusals name the first move not allowed,
/// e.g. "move 12... Qxd1 is not allowed here".
std::variant<PgnGame, std::string> ReadPgn(std::string_view text, int defaultVariant);
