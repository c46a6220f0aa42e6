// Whether another engine's rules are ours: its move lists (from "go perft 1") against our
// generator's, on random positions of both variants.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

struct MoveCheckReport {
    int positions = 0;
    int mismatches = 0;
};

/// Compares `positions` random positions reached by random play from the initial layout, half
/// in each variant; each mismatch is described on `log`.
MoveCheckReport CheckMoveLists(const std::string& engineCommand, int positions, std::uint64_t seed,
                               std::ostream& log);
