// The end of the game: a side wins when its king (or every piece) is gone.
#pragma once

#include "engine/reference/board.h"

namespace reference {

/// Leaves in Winner 1 if side 1 has lost its king (KingMustDie, any non-zero variant) or all
/// its pieces (AllMustDie), else 2 if side 2 has, else 0. Side 1 is examined first.
void DetectGameEnd(const Board* board, int variant);

} // namespace reference
