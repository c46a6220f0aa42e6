// Positions as FEN: White (side 2) in upper case, "w" when side 2 is to move, castling and
// en passant always "-", the half-move clock and the move number kept as they were read.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/rules/board.h"

struct FenPosition {
    Board board{};
    int sideToMove = Side2;
    int halfMoveClock = 0; ///< plies since the last capture or pawn move
    int moveNumber = 1;    ///< the full-move number, 1 at the start, up after side 1 moves
};

/// The initial layout with White to move.
FenPosition InitialFenPosition();

/// The FEN of the position.
std::string WriteFen(const FenPosition& position);

/// The position that `text` gives, checked like any board from outside (CheckBoard),
/// or the reason it is refused ("FEN: ..."). Castling and en passant fields are read and ignored.
std::variant<FenPosition, std::string> ReadFen(std::string_view text);
