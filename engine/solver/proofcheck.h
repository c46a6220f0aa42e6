// Checks a proof move by move with the plain rules (movegen.h, gameend.h), apart from the
// solver's own generator: at the attacker's positions the solver's move must be allowed, at the
// defender's every move is followed, and every line must end in the attacker's win. The plies
// left shrink with every move, so no walk goes round for ever.
#pragma once

#include <cstdint>
#include <string>

#include "engine/solver/solver.h"

namespace solver {

struct ProofCheck {
    bool valid = false;
    std::string failure;          ///< what went wrong, for a proof that does not hold
    std::uint64_t positions = 0;  ///< positions of the proof tree walked (each once)
    int plies = 0;                ///< the longest line of the proof, in plies
};

/// Walks the proof of a win for `attacker` in the position of `board` with `side` to move,
/// asking `solver` (which proved it) for the attacker's moves; gives up as invalid past
/// `maxPositions` positions.
ProofCheck CheckProof(Solver& solver, const Board& board, int side, int variant, int attacker,
                      std::uint64_t maxPositions = 1'000'000);

} // namespace solver
