#include "engine/expert/rootproof.h"

#include <algorithm>

namespace expert {

std::optional<RootProof> ProveRootWin(solver::Solver& solver, const Board& board, int side,
                                      int variant, int milliseconds, std::uint64_t nodes,
                                      const std::atomic<bool>* stop) {
    solver::SolveLimits limits;
    limits.nodes = std::max<std::uint64_t>(nodes, 1);
    limits.milliseconds = std::max(milliseconds, 1);
    limits.stop = stop;
    const solver::SolveResult result = solver.Solve(board, side, variant, limits, side);
    if (result.verdict != solver::Verdict::Win || result.line.empty()) return std::nullopt;
    return RootProof{result.line, result.MovesToWin(), result.nodes};
}

} // namespace expert
