#include "tools/engine/ucimate.h"

#include <algorithm>

namespace {

// Far more than any game here lasts; a bound for the plies of the solver's limit.
constexpr int MaxMateMoves = 500;

} // namespace

std::optional<MateAnswer> SolveMate(solver::Solver& solver, const UciPosition& position,
                                    int variant, const GoCommand& go, int overheadMs,
                                    const std::atomic<bool>* stop) {
    if (go.mate <= 0) return std::nullopt;
    solver::SolveLimits limits;
    limits.nodes = go.nodes > 0 ? go.nodes : DefaultMateNodes;
    limits.stop = stop;
    // The other half is left to the Expert, should no win be proven.
    limits.milliseconds = ThinkingTime(go, position.side, overheadMs) / 2;
    if (ThinkingTime(go, position.side, overheadMs) > 0) limits.milliseconds = std::max(limits.milliseconds, 1);
    limits.maxPlies = 2 * std::min(go.mate, MaxMateMoves);
    solver::SolveResult won = solver.Solve(position.board, position.side, variant, limits);
    if (won.verdict != solver::Verdict::Win) return std::nullopt;
    won = solver::Shorten(solver, position.board, position.side, variant, limits, won);
    MateAnswer answer;
    answer.move = won.line.front();
    answer.info.depth = static_cast<int>(won.line.size());
    answer.info.scored = true;
    answer.info.mateIn = won.MovesToWin();
    answer.info.nodes = won.nodes;
    answer.info.milliseconds = won.milliseconds;
    answer.info.pv = PvText(position.board, won.line);
    return answer;
}
