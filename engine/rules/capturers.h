// Which pieces a side must choose from when capturing is compulsory.
#pragma once

#include <vector>

#include "engine/rules/board.h"

/// The squares of `side`'s pieces that have at least one capture, each once, in the order of
/// GenerateMoves; empty when the side has no capture (and so may make any ordinary move).
std::vector<SquareRef> CapturingPieces(const Board& board, int side);
