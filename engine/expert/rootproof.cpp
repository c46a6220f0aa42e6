/*
 * Turns the solver's verdicts into two answers for the root: whether a side has a proven win, and
 * which of its moves hand the opponent one. The second asks the first question for the opponent
 * after each move, under one shared deadline.
 */
#include "engine/expert/rootproof.h"

#include <algorithm>
#include <chrono>

namespace expert {

std::optional<RootProof> ProveRootWin(solver::Solver& solver, const Board& board, int side,
                                      int variant, int milliseconds, std::uint64_t nodes,
                                      const std::atomic<bool>* stop,
                                      const std::atomic<bool>* alsoStop) {
    solver::SolveLimits limits;
    limits.nodes = std::max<std::uint64_t>(nodes, 1);
    limits.milliseconds = std::max(milliseconds, 1);
    limits.stop = stop;
    limits.alsoStop = alsoStop;
    const solver::SolveResult result = solver.Solve(board, side, variant, limits, side);
    // A win without a line counts as unproven, since its first move is the one to play.
    if (result.verdict != solver::Verdict::Win || result.line.empty()) return std::nullopt;
    return RootProof{result.line, result.MovesToWin(), result.nodes};
}

std::vector<bool> ProvenLosses(solver::Solver& solver, const Board& board, int side, int variant,
                               const std::vector<PackedMove>& moves, int milliseconds,
                               std::uint64_t nodesEach, const std::atomic<bool>* stop,
                               const std::atomic<bool>* alsoStop) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    std::vector<bool> lost(moves.size(), false);
    const int opponent = OpponentOf(side);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Each move gets the time the earlier ones left: of 100 ms, a first proof that takes 30
        // leaves the second at most 70. Less than a whole millisecond rounds down to 0 and ends
        // the loop, and the moves not reached stay false, meaning unproven.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const auto raised = [](const std::atomic<bool>* flag) {
            return flag && flag->load(std::memory_order_relaxed);
        };
        if (left <= 0 || raised(stop) || raised(alsoStop)) break;
        Board after = board;
        ApplyMove(&after, moves[i]);
        lost[i] = ProveRootWin(solver, after, opponent, variant, static_cast<int>(left), nodesEach,
                               stop, alsoStop)
                      .has_value();
    }
    return lost;
}

} // namespace expert
