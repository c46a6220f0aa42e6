// Opening positions of a match: lines of coordinate moves played from the initial layout.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/rules/board.h"

struct Opening {
    std::vector<PackedMove> moves;
    std::string text; ///< the moves as written, "e2e3 b7b5"
};

/// Reads one opening a line ('#' starts a comment). Each move must be allowed, and no opening
/// may end the game under either rules variant. Returns the openings or what is wrong.
std::variant<std::vector<Opening>, std::string> ReadOpenings(const std::string& text);

/// `count` different openings of 2 to 4 random plies that leave both variants' games running,
/// from `seed`: the lines that ReadOpenings reads.
std::string RandomOpenings(int count, std::uint64_t seed);
