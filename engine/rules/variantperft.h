// Leaf counts of the move tree under any Rules, for checking the generator against other
// engines' figures.
#pragma once

#include <cstdint>

#include "engine/rules/rules.h"
#include "engine/rules/variantposition.h"

/// Leaves `depth` plies below the position. As the classic Perft does, a move after which a
/// side has lost what it must lose ends the game: it counts 1 at the last ply and has no
/// children before it. Draws by the clock or by repetition are not looked at, as in other
/// engines' perft.
std::uint64_t VariantPerft(VariantPosition* position, const Rules& rules, int depth);
