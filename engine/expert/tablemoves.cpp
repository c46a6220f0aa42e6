/*
 * Turns endgame table results into the search's score scale and ranks the root moves by them.
 * TableLines makes each root move, scores the position after it through TableScore, then follows
 * the tables' best replies to build a line. The position is changed on the way and restored before
 * each return.
 */
#include "engine/expert/tablemoves.h"

#include <algorithm>
#include <utility>

#include "engine/expert/searchcore.h"

namespace expert {

std::optional<int> TableScore(const tables::TableSet& tables, const Position& pos, int variant,
                              int ply, int maxPieces) {
    if (fast::Count(pos.Rules().Occupied()) > maxPieces) return std::nullopt;
    const std::optional<tables::TableResult> r = tables.Probe(pos.Rules(), pos.SideToMove(), variant);
    if (!r) return std::nullopt;
    if (r->outcome == tables::Outcome::Draw) return DrawScore;
    // The cap keeps even the longest table win a proven one: 32000 - 127 = 31873, just above
    // MateBound, 31872. At ply 3 with 5 plies to go, a win scores 31992 and a loss -31992.
    const int end = std::min(ply + r->plies, MaxPly - 1);
    return r->outcome == tables::Outcome::Win ? MateScore - end : -(MateScore - end);
}

std::vector<TableLine> TableLines(const tables::TableSet& tables, Position& pos, int variant,
                                  int maxPieces, const MoveBuffer& root) {
    auto score = [&](int ply) { return TableScore(tables, pos, variant, ply, maxPieces); };
    std::vector<TableLine> lines;
    if (!score(0)) return lines;
    for (int i = 0; i < root.count; ++i) {
        Undo u;
        pos.Make(root.moves[i], u);
        const std::optional<int> s = score(1);
        TableLine line{s ? -*s : 0, {root.moves[i]}};
        // The line on: each side's best move by the tables, to the end of the game or a draw.
        std::vector<std::pair<Move, Undo>> made;
        while (s && line.line.size() < MaxPly / 2 && !pos.Winner(variant)) {
            MoveBuffer mb;
            pos.Generate(mb);
            int best = -Infinity;
            Move bestMove = NullMove;
            for (int k = 0; k < mb.count; ++k) {
                Undo v;
                pos.Make(mb.moves[k], v);
                // Ply 1 serves at any depth of the line, because these scores are only compared
                // with each other.
                const std::optional<int> t = score(1);
                pos.Unmake(mb.moves[k], v);
                if (t && -*t > best) {
                    best = -*t;
                    bestMove = mb.moves[k];
                }
            }
            if (bestMove == NullMove || best == DrawScore) break;
            Undo v;
            pos.Make(bestMove, v);
            made.emplace_back(bestMove, v);
            line.line.push_back(bestMove);
        }
        for (auto at = made.rbegin(); at != made.rend(); ++at)
            pos.Unmake(at->first, at->second);
        pos.Unmake(root.moves[i], u);
        // One root move the tables can't score voids the whole ranking; the position is already
        // restored here.
        if (!s) return {};
        lines.push_back(std::move(line));
    }
    // Stable, so moves of equal score stay in the generator's order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const TableLine& a, const TableLine& b) { return a.score > b.score; });
    return lines;
}

} // namespace expert
