// The Expert's hash keys: one per piece code and square, and one for side 2 to move, computed
// at compile time, so they are read-only data shared safely by every searcher.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/rules/splitmix.h"
#include "engine/rules/types.h"

namespace expert {

struct ZobristKeys {
    std::uint64_t piece[27][64]; ///< by piece code; the rows of no piece (code 0 among them) are 0
    std::uint64_t sideTwoToMove;
};

// The next value of a splitmix64 sequence.
constexpr std::uint64_t SplitMix(std::uint64_t& state) {
    const std::uint64_t z = SplitMix64(state);
    state += SplitMixStep;
    return z;
}

// Drawn side by side, kind 0..6 and square: the first draw, which no piece code uses, is the
// side key. The keys stay those the table has always been filled with.
constexpr ZobristKeys MakeZobristKeys() {
    ZobristKeys z{};
    std::uint64_t state = 0x4E756C6C6D617465ull;
    for (const Side side : {Side1, Side2})
        for (int kind = 0; kind <= King; ++kind)
            for (int sq = 0; sq < 64; ++sq) {
                const std::uint64_t key = SplitMix(state);
                if (kind == NoKind) {
                    if (side == Side1 && sq == 0) z.sideTwoToMove = key;
                } else {
                    z.piece[fast::CodeOf(side, static_cast<PieceKind>(kind))][sq] = key;
                }
            }
    return z;
}

inline constexpr ZobristKeys Zobrist = MakeZobristKeys();

} // namespace expert
