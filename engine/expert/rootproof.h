// A proof search before the Expert's own search: in a game won by giving everything away a
// forced win is often a long chain of offers that the opponent must take, which a proof-number
// search finds in a few thousand positions and an alpha-beta search of the same time misses.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/rules/board.h"
#include "engine/solver/solver.h"

namespace expert {

/// What the proof search found: the winning line from the root, the first move the one to play.
struct RootProof {
    std::vector<PackedMove> line;
    int movesToWin = 0;
    std::uint64_t nodes = 0;
};

/// Looks for a forced win of `side`, to move on `board` under `variant`, within `milliseconds`
/// and `nodes`; nullopt when none is proven. Either stop flag (null for none) ends it early.
std::optional<RootProof> ProveRootWin(solver::Solver& solver, const Board& board, int side,
                                      int variant, int milliseconds, std::uint64_t nodes,
                                      const std::atomic<bool>* stop,
                                      const std::atomic<bool>* alsoStop = nullptr);

/// For each of `moves` (moves of `side`, to move on `board`), whether the opponent has a
/// proven forced win after it, each looked for within `nodesEach` positions and all of them
/// within `milliseconds`; moves not looked at for want of time are not proven lost.
std::vector<bool> ProvenLosses(solver::Solver& solver, const Board& board, int side, int variant,
                               const std::vector<PackedMove>& moves, int milliseconds,
                               std::uint64_t nodesEach, const std::atomic<bool>* stop,
                               const std::atomic<bool>* alsoStop = nullptr);

} // namespace expert
