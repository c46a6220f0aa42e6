// Positions as FEN: White (side 2) in upper case, "w" when side 2 is to move, the half-move clock
// and the move number kept as they were read. The classic game's castling and en passant are
// always "-"; the online games' positions (VariantPosition) carry both.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/rules/board.h"
#include "engine/rules/variantposition.h"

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

/// The FEN of a position of the online games, with its castling rights ("KQkq" or "-") and its
/// en passant square.
std::string WriteVariantFen(const VariantPosition& position);

/// The position that `text` gives, castling rights and en passant square included, checked like
/// ReadFen's, or the reason it is refused ("FEN: ..."). A castling right whose king or rook is not
/// on its square is dropped; an en passant square must lie behind a pawn that has just made its
/// double step.
std::variant<VariantPosition, std::string> ReadVariantFen(std::string_view text);
