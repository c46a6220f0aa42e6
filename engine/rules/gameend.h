// The end of the game: a side wins when its king (or every piece) is gone.
#pragma once

#include "engine/rules/board.h"

/// Leaves in Winner 1 if side 1 has lost its king (KingMustDie, any non-zero variant) or all
/// its pieces (AllMustDie), else 2 if side 2 has, else 0. Side 1 is examined first.
void DetectGameEnd(const Board* board, int variant);

/// The same verdict as DetectGameEnd, returned instead of stored: for code that owns its state
/// (the notation, the game record, the Expert search) and may run on a thread of its own.
int WinnerOf(const Board& board, int variant);

/// The game's verdict with `sideToMove` to play: WinnerOf, else `sideToMove` when it has no
/// move (which wins too), else 0: the game goes on.
int VerdictOf(const Board& board, int sideToMove, int variant);
