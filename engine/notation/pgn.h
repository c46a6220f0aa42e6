// Games as PGN: the seven standard tags, the variant, SetUp and FEN when the game did not start
// from the initial layout with White to move, the other tags a text came with, moves in SAN
// numbered as in chess, the result. The classic games and the online ones (Antichess, Giveaway,
// Suicide) alike.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/notation/gamerecord.h"

struct PgnTag {
    std::string name;
    std::string value;
};

/// The roster tags a header may have been given by a text, one bit each (PgnHeader::given).
enum PgnRosterTag : unsigned {
    GivenEvent = 1,
    GivenSite = 2,
    GivenDate = 4,
    GivenRound = 8,
    GivenWhite = 16,
    GivenBlack = 32,
};

struct PgnHeader {
    std::string event = "Casual game";
    std::string site = "?";
    std::string date = "????.??.??"; ///< "YYYY.MM.DD"
    std::string round = "-";
    std::string white = "Player";
    std::string black = "Nullmate Easy";
    /// RulesVariant: KingMustDie 1, AllMustDie 0. AllMustDie for an online game, whose Variant
    /// tag the writer takes from the record's rules.
    int variant = 1;
    /// Which of the six string tags above a text gave (PgnRosterTag bits); 0 for our own.
    unsigned given = 0;
    /// The other tags a text came with (ratings, time control, ...), as they came, in their
    /// order; written after the roster. Variant, SetUp, FEN and Result are never here: the
    /// writer makes them from the game.
    std::vector<PgnTag> extra;
};

/// The header to write for a game that came from a text and was played on here: the tags
/// `read` was given stay as they came, its extra tags too, and `ours` fills in the rest. The
/// variant is `ours`'s.
PgnHeader KeepGivenTags(const PgnHeader& read, PgnHeader ours);

/// What a review says of one move: a NAG ($6 ?!, $2 ?, $4 ??; 0 none), a comment written after
/// the move (e.g. "[%eval 1.35]"), and a better move with its line, written as a variation.
struct PgnMoveNote {
    int nag = 0;
    std::string comment;
    std::vector<PackedMove> variation;
};

/// The game as PGN text, ending in a newline. An online game's record is written under the title
/// of its rules ("Antichess"), with its FEN when it did not start from the rules' start, and
/// "1/2-1/2" when it was drawn.
std::string WritePgn(const GameRecord& game, const PgnHeader& header);
/// The same with a note for each move (`notes[i]` for the i-th move; missing ones are empty).
std::string WritePgn(const GameRecord& game, const PgnHeader& header,
                     const std::vector<PgnMoveNote>& notes);

struct PgnGame {
    GameRecord game;
    PgnHeader header;
};

/// The last game in `text`: our own PGN, or an antichess / suicide / losing-chess PGN of another
/// program when every move is allowed here. The rules come from the Variant tag: ours; or an
/// online game's name in any case ("Antichess", "antichess", "suicide", "giveaway"), read into
/// an online record under those rules, castling, en passant and promotions to any piece
/// included, drawn by the fifty-move rule and threefold repetition; any other name, or none, is
/// read as `defaultVariant`. The result is the end the moves reach, whatever the text says.
/// Refusals name the first move not allowed under those rules, e.g.
/// "move 12... Qxd1 is not allowed here".
std::variant<PgnGame, std::string> ReadPgn(std::string_view text, int defaultVariant);
