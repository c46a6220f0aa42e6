// The search of search.h, step for step the same (list, pre-scores, sort, walk, cut-offs,
// final choice, node count), on a Position of its own instead of the caller's board. What
// makes it fast without changing a result: pre-scores from material and survivor counts
// kept move by move instead of making each move and scanning the board; a table instead of
// the sort when all pre-scores are equal; nodes at depth 0 answered from their pre-scores
// (leafvalue.h), mostly without making the move that leads there; no board copies. Two
// plies above the leaves a node hands each child what its move cannot have changed: the
// leaves' slider reach, the child's whole move list when that is all quiet moves, and the
// square all its captures land on when the move steps onto an attacked square. Nodes are
// compiled per side, so that pawn directions and promotion ranks are constants.
#include "engine/search.h"

#include "engine/generate.h"
#include "engine/leafvalue.h"
#include "engine/position.h"
#include "engine/sortorder.h"

namespace {

std::uint64_t gSearchNodes = 0;

using fast::Position;

// A move inside the search: from-square in the low byte, to-square in the high byte.
using NodeMove = std::uint16_t;
int FromOf(NodeMove m) { return m & 0xFF; }
int ToOf(NodeMove m) { return m >> 8; }
PackedMove Packed(NodeMove m) {
    return MakeMove(fast::FileOf(FromOf(m)), fast::RankOf(FromOf(m)), fast::FileOf(ToOf(m)),
                    fast::RankOf(ToOf(m)));
}

// A node's moves with their scores, best first for the side to move.
struct ScoredMoves {
    // AppendQuietMoves writes up to eight entries past the last move; no position has
    // anywhere near MoveListCapacity - 8 moves (16 pieces a side, 27 moves a piece at most).
    NodeMove move[MoveListCapacity];
    int score[MoveListCapacity];
    int count = 0;
    bool quietUnpromoting = false; ///< no move captures or promotes

    // The generator's list with each move's pre-score, then sorted like SortByScore does.
    // The side is a constant, so that its pawns' shifts and masks are constants too.
    template <int Side> void Fill(const Position& p) {
        constexpr int side = Side;
        bool allEqual = true;
        auto add = [&](int from, int to) {
            move[count] = static_cast<NodeMove>(from | to << 8);
            score[count] = p.PreScore(side, from, to);
            allEqual = allEqual && score[count] == score[0];
            ++count;
        };
        fast::ForEachCapture(p, side, add);
        if (count == 0) {
            // An ordinary move changes no piece count and no material but by promoting, so
            // two scores cover the whole list, and without a pawn about to promote, one.
            count = fast::AppendQuietMoves(p, side, move);
            const int plain = p.ScoreAfter(side, 0, 0);
            const int pawn = side * 10 + Pawn;
            const fast::Bitboard aboutToPromote =
                p.byCode[pawn] & fast::RankMask(fast::PrePromotionRank(side));
            if (aboutToPromote) {
                const int promoting = p.ScoreAfter(side, 0, p.PromotionGain(side));
                for (int k = 0; k < count; ++k) {
                    const int from = FromOf(move[k]);
                    const bool promotes = p.cell[from] == pawn &&
                                          fast::Position::Promoted(pawn, ToOf(move[k])) != pawn;
                    score[k] = promotes ? promoting : plain;
                    allEqual = allEqual && score[k] == score[0];
                }
            } else {
                for (int k = 0; k < count; ++k)
                    score[k] = plain;
                quietUnpromoting = true;
            }
        }
        if (allEqual && count >= 1 && count <= fast::MaxTabulatedLength) {
            // Most lists: the sort would only make the exchanges that the length dictates.
            const std::uint16_t* order = fast::EqualScoreOrder(count);
            NodeMove unsorted[MoveListCapacity];
            for (int k = 0; k < count; ++k)
                unsorted[k] = move[k];
            for (int k = 0; k < count; ++k)
                move[k] = unsorted[order[k]];
        } else {
            fast::SortByScore(score, move, 0, count - 1);
        }
    }
};

// What a node two plies above the leaves knows of a child's position after its move.
struct Inherited {
    const fast::Bitboard* leafReach = nullptr; ///< the leaves' slider reach, if the move kept it
    const NodeMove* quiet = nullptr; ///< the child's list, if known to be all quiet and unpromoting
    int quietCount = 0;
    /// If the child's moves are exactly the captures onto this square, none promoting.
    int captureSquare = -1;
};

// The value of the leaf after move m of the node's side, with the node's position in p.
int ValueAfter(Position& p, const fast::Leaves& leaves, NodeMove m) {
    const int from = FromOf(m), to = ToOf(m);
    if (p.cell[to] == 0 && leaves.KeepsAttacks(from, to)) return leaves.AfterQuiet(p, from, to);
    const bool keptReach = p.cell[to] != 0 && leaves.CaptureKeepsReach(p, from, to);
    const fast::Undo made = p.Make(from, to);
    const int t = leaves.Made(p, keptReach);
    p.Unmake(made);
    return t;
}

// The walk of a node above the leaves over its sorted list: entry k is moveAt(k) with
// pre-score scoreAt(k). Leaves are valued without calling them (leafvalue.h), and only a
// value is returned, so the final choice, a plain maximum or minimum, is kept as the walk goes
// instead of in a second pass.
template <bool Maximising, class MoveAt, class ScoreAt>
int WalkAboveLeaves(Position& p, int bound, const fast::Leaves& leaves, int count, MoveAt moveAt,
                    ScoreAt scoreAt) {
    constexpr bool maximising = Maximising;
    int best = maximising ? -RootBound : RootBound;
    int value = maximising ? -ChoiceStart : ChoiceStart;
    for (int k = 0; k < count; ++k) {
        const int s = scoreAt(k);
        int t;
        if (s == GameEndScore || s == -GameEndScore) {
            // Not searched, and kept out of the running best and the cut-offs.
            t = maximising ? s : -s;
        } else {
            ++gSearchNodes; // the child leaf, answered without calling it
            t = ValueAfter(p, leaves, moveAt(k));
            if (maximising) {
                if (t > best) best = t;
                if (best >= bound) return best + 1;
            } else {
                if (t < best) best = t;
                if (best <= bound) return best - 1;
            }
        }
        if (maximising ? t > value : t < value) value = t;
    }
    return value;
}

// The same walk over quiet moves that promote nothing. None of them ends the game: no
// searched node below the root has a winner on its board (a move that ends the game is not
// searched), and a quiet move removes nothing. Every entry is a leaf, so the leaves are
// counted where the walk ends. Unless its starting value already reaches the bound, the
// running best only decides where the walk stops: at the first value that reaches the bound,
// returning that value moved by one (the running best was short of the bound until then).
// So the leaves worth the calm value c either stop the walk at the first of them, when c
// reaches the bound, or else only take part in the final maximum or minimum, where once is
// enough.
template <bool Maximising, class MoveAt>
int WalkQuietAboveLeaves(Position& p, int bound, const fast::Leaves& leaves, int count,
                         MoveAt moveAt) {
    constexpr bool maximising = Maximising;
    if (maximising ? -RootBound >= bound : RootBound <= bound)
        return WalkAboveLeaves<Maximising>(p, bound, leaves, count, moveAt, [](int) { return 0; });
    const int c = leaves.CalmValue();
    const bool calmStops = leaves.Calm() && (maximising ? c >= bound : c <= bound);
    bool calmSeen = false;
    int value = maximising ? -ChoiceStart : ChoiceStart;
    for (int k = 0; k < count; ++k) {
        const NodeMove m = moveAt(k);
        if (leaves.CalmAfterQuiet(FromOf(m), ToOf(m))) {
            if (calmStops) {
                gSearchNodes += k + 1;
                return maximising ? c + 1 : c - 1;
            }
            calmSeen = true;
            continue;
        }
        const int t = ValueAfter(p, leaves, m);
        if (maximising ? t >= bound : t <= bound) {
            gSearchNodes += k + 1;
            return maximising ? t + 1 : t - 1;
        }
        if (maximising ? t > value : t < value) value = t;
    }
    gSearchNodes += count;
    if (calmSeen && (maximising ? c > value : c < value)) value = c;
    return value;
}

// SearchMove at depth 1 below the root: the children are leaves. The side and whether it
// maximises are constants, so that its pawns' shifts and the opponent's are constants too.
template <int Side, bool Maximising>
int NodeAboveLeaves(Position& p, int bound, const Inherited& inherited) {
    constexpr int side = Side;
    constexpr bool maximising = Maximising;
    ++gSearchNodes;
    const int opponent = side == Side1 ? Side2 : Side1;
    auto leaves = [&] {
        return inherited.leafReach ? fast::Leaves(p, !maximising, opponent, *inherited.leafReach)
                                   : fast::Leaves(p, !maximising, opponent);
    };
    const int n = inherited.quietCount;
    if (inherited.quiet && n <= fast::MaxTabulatedLength) {
        // Quiet moves that promote nothing all score alike, so the sort leaves them in the
        // order their number dictates.
        if (n == 0) return maximising ? NoMoveScore : -NoMoveScore;
        const std::uint16_t* order = fast::EqualScoreOrder(n);
        return WalkQuietAboveLeaves<Maximising>(p, bound, leaves(), n,
                                                [&](int k) { return inherited.quiet[order[k]]; });
    }
    if (inherited.captureSquare >= 0) {
        // One capture for each piece that attacks the square, in board order; all take the
        // same piece without promoting, so they score alike.
        const int to = inherited.captureSquare;
        NodeMove captures[64];
        int count = 0;
        for (fast::Bitboard b = fast::AttackersOf(p, side, to); b;)
            captures[count++] = static_cast<NodeMove>(fast::PopLsb(b) | to << 8);
        if (count > 0) {
            const int s = p.PreScore(side, FromOf(captures[0]), to);
            const std::uint16_t* order = fast::EqualScoreOrder(count);
            return WalkAboveLeaves<Maximising>(
                p, bound, leaves(), count, [&](int k) { return captures[order[k]]; },
                [&](int) { return s; });
        }
    }
    ScoredMoves list;
    list.Fill<Side>(p);
    // A side that cannot move has won, so the value favours it.
    if (list.count == 0) return maximising ? NoMoveScore : -NoMoveScore;
    auto moveAt = [&](int k) { return list.move[k]; };
    auto scoreAt = [&](int k) { return list.score[k]; };
    return list.quietUnpromoting
               ? WalkQuietAboveLeaves<Maximising>(p, bound, leaves(), list.count, moveAt)
               : WalkAboveLeaves<Maximising>(p, bound, leaves(), list.count, moveAt, scoreAt);
}

// SearchMove on the search's own position; see search.h for the rules it follows. The side
// is a constant here too.
template <int Side>
int Node(Position& p, bool maximising, int depth, int bound, bool root,
         const Inherited& inherited = {}) {
    constexpr int side = Side;
    if (depth == 0 && !root) {
        ++gSearchNodes;
        return fast::LeafValue(p, maximising, side);
    }
    if (depth == 1 && !root)
        return maximising ? NodeAboveLeaves<Side, true>(p, bound, inherited)
                          : NodeAboveLeaves<Side, false>(p, bound, inherited);
    ++gSearchNodes;
    const int opponent = side == Side1 ? Side2 : Side1;
    int best = maximising ? -RootBound : RootBound;

    ScoredMoves list;
    list.Fill<Side>(p);
    // A lone root move is returned at once; scoring it has no effect that could show.
    if (root && list.count == 1) return Packed(list.move[0]);
    const int last = list.count - 1;

    const int rootSide = maximising ? side : opponent;
    // The grandchildren are leaves, at which this side moves: most of its moves leave the
    // reach of its sliders, the costly part of its attacks there, as it is here.
    const fast::Bitboard reach = depth == 2 && last >= 0 ? fast::SliderReach(p, side) : 0;
    // And the children's lists: while the opponent can capture nothing here and has no pawn
    // about to promote, a quiet move onto a square it does not attack gives it no capture
    // (the square left was not attacked either, so no line opens through it), and changes
    // its quiet moves only for pawns stepping onto either square.
    NodeMove childQuiet[MoveListCapacity];
    int childQuietCount = -1;
    fast::Bitboard opponentAttacks = 0;
    if (depth == 2 && last >= 0 &&
        !(fast::PawnsOf(p, opponent) & fast::RankMask(fast::PrePromotionRank(opponent)))) {
        opponentAttacks = fast::AttacksOf(p, opponent);
        if (!(opponentAttacks & p.bySide[side]))
            childQuietCount = fast::AppendQuietMoves(p, opponent, childQuiet);
    }
    for (int k = 0; k <= last; ++k) {
        const int s = list.score[k];
        if (s == GameEndScore || s == -GameEndScore) {
            // Not searched, and kept out of the running best and the cut-offs.
            if (!maximising) list.score[k] = -s;
            continue;
        }
        const int from = FromOf(list.move[k]), to = ToOf(list.move[k]);
        Inherited toChild;
        if (depth == 2) {
            if (fast::KeepsSliderReach(p, from, to, reach)) toChild.leafReach = &reach;
            if (childQuietCount >= 0 && p.cell[to] == 0 && !(fast::Bit(to) & opponentAttacks) &&
                !fast::PawnsStepOnto(p, opponent, fast::Bit(from) | fast::Bit(to))) {
                toChild.quiet = childQuiet;
                toChild.quietCount = childQuietCount;
            } else if (childQuietCount >= 0 && p.cell[to] == 0 &&
                       (fast::Bit(to) & opponentAttacks)) {
                // A quiet move onto an attacked square: the opponent's only captures are
                // those of the piece that arrives, since no line opens through the square
                // left and no other piece of this side was attacked.
                toChild.captureSquare = to;
            }
        }
        const fast::Undo made = p.Make(from, to);
        const int t = depth != 0 ? Node<3 - Side>(p, !maximising, depth - 1, best, false, toChild)
                                 : p.Score(rootSide);
        p.Unmake(made);
        list.score[k] = t;
        if (depth == 0) continue; // the last ply is never cut off
        if (maximising) {
            if (t > best) best = t;
            if (best >= bound) return root ? Packed(list.move[k]) : best + 1;
        } else {
            if (t < best) best = t;
            if (best <= bound) return root ? Packed(list.move[k]) : best - 1;
        }
    }

    // A side that cannot move has won, so the value favours it.
    if (last < 0) return root ? NoMove : (maximising ? NoMoveScore : -NoMoveScore);

    NodeMove candidate = list.move[last];
    int value = maximising ? -ChoiceStart : ChoiceStart;
    for (int k = 0; k <= last; ++k) {
        if (maximising ? list.score[k] > value : list.score[k] < value) {
            value = list.score[k];
            candidate = list.move[k];
        }
    }
    return root ? Packed(candidate) : value;
}

} // namespace

std::uint64_t SearchNodeCount() { return gSearchNodes; }
void ResetSearchNodeCount() { gSearchNodes = 0; }

void SortByScore(int* scores, PackedMove* moves, int lo, int hi) {
    fast::SortByScore(scores, moves, lo, hi);
}

int SearchMove(Board* board, int maximising, int side, int depth, int bound, int root) {
    if (root) ResetPieceValues();
    // The search works on its own copy, so the caller's board is never touched.
    Position p;
    p.Load(*board, PieceValues, GetRulesVariant());
    if (!root && p.Winner() != 0) {
        ++gSearchNodes;
        return fast::LeafValue(p, maximising != 0, side);
    }
    return side == Side1 ? Node<Side1>(p, maximising != 0, depth, bound, root != 0)
                         : Node<Side2>(p, maximising != 0, depth, bound, root != 0);
}
