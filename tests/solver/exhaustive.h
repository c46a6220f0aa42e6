// The plain yardstick for the solver: every line searched to a fixed number of plies with the
// reference engine's own generator, and small random positions to compare on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/board.h"

/// Whether `attacker` wins within `plies` plies from `board` with `side` to move, against
/// every defence: each line ends in a game won by `attacker` (its king or every piece gone, or
/// it to move without a move) within that many moves of either side.
bool WinsWithin(const Board& board, int side, int attacker, int variant, int plies);

/// The fewest plies within which `attacker` wins, -1 when it does not within `maxPlies`.
int ShortestWin(const Board& board, int side, int attacker, int variant, int maxPlies);

struct SmallPosition {
    std::string name; ///< the seed, to find a failing case again
    Board board;
    int side;
    int variant;
};

/// Positions of two to seven pieces from seeds first, first + 1, ...: a king a side (or, under
/// All must die, now and then none), the others of any kind, pawns off their first and last
/// ranks; the variant alternates with the seed. None of them is already over.
std::vector<SmallPosition> SmallPositions(std::uint32_t first, int count);
