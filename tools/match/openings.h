// Opening positions of a match: lines of coordinate moves played from the initial layout, under
// our two rule sets or under one of the online games' rules.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/rules/board.h"
#include "engine/rules/rules.h"
#include "engine/rules/variantposition.h"

struct Opening {
    std::vector<PackedMove> moves;
    std::string text; ///< the moves as written, "e2e3 b7b5"
};

/// Reads one opening a line ('#' starts a comment). Each move must be allowed, and no opening
/// may end the game under either rules variant. Returns the openings or what is wrong.
std::variant<std::vector<Opening>, std::string> ReadOpenings(const std::string& text);

/// An opening of a game under any Rules: its moves may be en passant, castling or promotions.
struct VariantOpening {
    std::vector<VariantMove> moves;
    std::string text; ///< the moves as written, "e2e3 b7b5"
};

/// Reads the same lines under `rules` (an online game's): moves in long algebraic notation,
/// "e1g1" for castling, "e7e8k" for a promotion. No opening may end the game, a threefold
/// repetition or fifty moves included when the rules draw them.
std::variant<std::vector<VariantOpening>, std::string> ReadVariantOpenings(const std::string& text,
                                                                           const Rules& rules);

/// `count` different openings of 2 to 4 random plies that leave both variants' games running,
/// from `seed`: the lines that ReadOpenings reads.
std::string RandomOpenings(int count, std::uint64_t seed);
