// The result of a search node with no plies left below it, straight from the position.
#pragma once

#include "engine/position.h"

namespace fast {

/// What SearchMove(maximising, side, depth 0, any bound, not the root) returns. Such a node
/// scores every move and takes a plain maximum or minimum (no cut-off, and the order of the
/// moves does not matter), and each move's final score there is its pre-score seen from the
/// root side: +pre-score at a maximising node, -pre-score at a minimising one, game-ending
/// moves included. So the node returns the best pre-score, signed for the root side.
int LeafValue(const Position& p, bool maximising, int side);

} // namespace fast
