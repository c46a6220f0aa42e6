// The plain engine's starting position and making of a move; the types are the engine's own.
#pragma once

#include "engine/board.h"

namespace reference {

/// Clears the board and lays out the starting position.
void SetStartPosition(Board* board);

/// Makes a move without checking it; a pawn reaching its far rank becomes a queen.
void ApplyMove(Board* board, PackedMove move);

} // namespace reference
