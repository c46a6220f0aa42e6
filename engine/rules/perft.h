// Leaf counts of the move tree, for checking the generator against known figures.
#pragma once

#include <cstdint>

#include "engine/rules/board.h"

/// Leaves `depth` plies below the position, sides alternating from `side`. A move after which
/// DetectGameEnd(variant) finds a winner ends the game: it counts 1 at the last ply and has no
/// children (so adds no leaf) before it.
std::uint64_t Perft(Board* board, int side, int depth, int variant);
