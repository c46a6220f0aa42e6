// Material evaluation under the rules variant in force.
#pragma once

#include "engine/rules/board.h"

/// Stores the variant and sets the king's value to 1000 (non-zero) or 20 (AllMustDie).
void SetRulesVariant(int variant);

/// Writes the whole value table for the current variant and clears the winner.
void ResetPieceValues();

/// The opponent's material minus the material of `side`: losing material is good here.
int Evaluate(const Board* board, int side);
