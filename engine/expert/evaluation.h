// The Expert's static value of a position, made for a game that is won by losing: the material
// a side still has to give away, its freedom of movement against the opponent's, and under
// "King must die" how exposed its own king is to the opponent.
#pragma once

#include "engine/expert/position.h"

namespace expert {

/// Scores far below the value of a won game (MateScore in the search).
int Evaluate(const Position& pos, int variant);

} // namespace expert
