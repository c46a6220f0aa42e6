// splitmix64: a well-mixed 64-bit value from any 64-bit input, for hash keys.
#pragma once

#include <cstdint>

/// The golden-ratio step that splitmix64 adds before it mixes.
inline constexpr std::uint64_t SplitMixStep = 0x9E3779B97F4A7C15ull;

/// splitmix64's output for `x`: the step added, then its finaliser, in which each input bit
/// moves about half the output bits.
constexpr std::uint64_t SplitMix64(std::uint64_t x) {
    x += SplitMixStep;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
