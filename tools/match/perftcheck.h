// Whether our generator for the online games agrees with another engine's: perft counts (from
// "go perft N") of random positions reached by random play from the initial layout.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/rules/rules.h"
#include "engine/rules/variantposition.h"

struct PerftCheckReport {
    int positions = 0;
    int agreeing = 0;
    // Positions whose side to move has such a move among its moves.
    int withEnPassant = 0;
    int withCastling = 0;
    int withPromotion = 0;
};

/// Compares the perft counts at depths 2 and `depth` of `positions` random positions under the
/// rules the engine knows as `uciVariant`; each disagreement (with `verbose`, every count) is
/// written on `log`.
PerftCheckReport CheckPerftCounts(const std::string& engineCommand, const std::string& uciVariant,
                                  const Rules& rules, int positions, int depth, std::uint64_t seed,
                                  bool verbose, std::ostream& log);

/// Our count for each move of the position (in long algebraic notation), then the total, on `out`.
void PrintPerftDivide(const VariantPosition& position, const Rules& rules, int depth,
                      std::ostream& out);
