// "go mate N" with the solver: a win within N moves proven by proof-number search, played at
// once with its line, before the Expert is asked.
#pragma once

#include <atomic>
#include <optional>

#include "engine/solver/solver.h"
#include "tools/engine/ucigo.h"
#include "tools/engine/ucithinker.h"
#include "tools/engine/uciposition.h"

struct MateAnswer {
    PackedMove move = NoMove;
    ThinkInfo info; ///< "score mate M" with the proven line
};

/// Nodes the solver may spend on "go mate N" when the command gives no node limit.
inline constexpr std::uint64_t DefaultMateNodes = 5'000'000;

/// The shortest win within `go.mate` moves for the side to move that `solver` proves within the
/// go's node limit (else DefaultMateNodes) and half its thinking time, if any; else nothing.
std::optional<MateAnswer> SolveMate(solver::Solver& solver, const UciPosition& position,
                                    int variant, const GoCommand& go, int overheadMs,
                                    const std::atomic<bool>* stop);
