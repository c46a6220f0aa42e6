// The search of search.h on a Position of its own instead of the caller's board, step for
// step the plain search's (list, pre-scores, sort, walk, cut-offs, final choice, node count).
// What makes it fast without changing a result, and the words used here, are in README.md.
#include "engine/classic/search.h"

#include <cassert>
#include <optional>

#include "engine/rules/generate.h"
#include "engine/classic/leafvalue.h"
#include "engine/rules/position.h"
#include "engine/classic/sortorder.h"
#include "engine/rules/types.h"

namespace {

std::uint64_t gSearchNodes = 0;

using fast::Bit;
using fast::Bitboard;
using fast::FromOf;
using fast::Move;
using fast::Position;
using fast::Square;
using fast::ToOf;

bool IsGameEnd(int score) { return score == GameEndScore || score == -GameEndScore; }
int NoMoveValue(bool maximising) { return maximising ? NoMoveScore : -NoMoveScore; }

// A node's moves with their pre-scores, sorted as SortByScore sorts them: best first for the
// side to move.
struct ScoredMoves {
    Move move[MoveListCapacity];
    int score[MoveListCapacity];
    int count = 0;
    bool quietUnpromoting = false; ///< no move captures or promotes

    // The side is a constant, so that its pawns' shifts and masks are constants too.
    template <Side Us> void Fill(const Position& p) {
        bool allEqual = true;
        fast::ForEachCapture(p, Us, [&](Move m) {
            move[count] = m;
            score[count] = p.PreScore(Us, m);
            allEqual = allEqual && score[count] == score[0];
            ++count;
        });
        if (count == 0) allEqual = FillQuiet<Us>(p);
        if (allEqual && count >= 1 && count <= fast::MaxTabulatedLength) {
            // Most lists: the sort would only make the exchanges that the length dictates.
            const std::uint16_t* order = fast::EqualScoreOrder(count);
            Move unsorted[MoveListCapacity];
            for (int k = 0; k < count; ++k)
                unsorted[k] = move[k];
            for (int k = 0; k < count; ++k)
                move[k] = unsorted[order[k]];
        } else {
            fast::SortByScore(score, move, 0, count - 1);
        }
    }

  private:
    // An ordinary move changes no piece count and no material but by promoting, so two scores
    // cover the whole list, and without a pawn about to promote, one. Returns whether all the
    // scores are equal.
    template <Side Us> bool FillQuiet(const Position& p) {
        count = fast::AppendQuietMoves<Us>(p, move);
        const int plain = p.ScoreAfter(Us, 0, 0);
        const int pawn = fast::CodeOf(Us, Pawn);
        if (!(p.byCode[pawn] & fast::RankMask(fast::PrePromotionRank(Us)))) {
            for (int k = 0; k < count; ++k)
                score[k] = plain;
            quietUnpromoting = true;
            return true;
        }
        const int promoting = p.ScoreAfter(Us, 0, p.PromotionGain(Us));
        bool allEqual = true;
        for (int k = 0; k < count; ++k) {
            const bool promotes =
                p.cell[FromOf(move[k])] == pawn && Position::Promoted(pawn, ToOf(move[k])) != pawn;
            score[k] = promotes ? promoting : plain;
            allEqual = allEqual && score[k] == score[0];
        }
        return allEqual;
    }
};

// What a node two plies above the leaves knows of a child's position after its move.
struct Inherited {
    const Bitboard* leafReach = nullptr; ///< the leaves' slider reach, if the move kept it
    const Move* quiet = nullptr; ///< the child's list, if known to be all quiet and unpromoting
    int quietCount = 0;
    /// If the child's moves are exactly the captures onto this square, none promoting.
    std::optional<Square> captureSquare;
};

// For asserts: whether moves[0..count) are exactly the side's moves, in the generator's order,
// and none of them promotes.
template <Side Us>
[[maybe_unused]] bool AreTheMovesUnpromoting(const Position& p, const Move* moves, int count) {
    Move listed[MoveListCapacity];
    if (fast::ListMoves(p, Us, listed) != count) return false;
    for (int k = 0; k < count; ++k)
        if (listed[k] != moves[k] || Position::Promoted(p.cell[FromOf(moves[k])], ToOf(moves[k])) !=
                                         p.cell[FromOf(moves[k])])
            return false;
    return true;
}

// The value of the leaf after move m of the node's side, with the node's position in p.
int ValueAfter(Position& p, const fast::Leaves& leaves, Move m) {
    const bool capture = p.cell[ToOf(m)] != 0;
    int t;
    if (!capture && leaves.KeepsAttacks(m)) {
        t = leaves.AfterQuiet(p, m);
    } else {
        // Asked of the position before the move, which the move changes.
        const bool keptReach = capture && leaves.CaptureKeepsReach(p, m);
        const fast::Undo made = p.Make(m);
        t = leaves.Made(p, keptReach);
        p.Unmake(made);
    }
    assert(t == leaves.FromScratch(p, m));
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
        if (IsGameEnd(s)) {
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
// searched node below the root has a winner on its board (the door answers those, and a move
// that ends the game is not searched), and a quiet move removes nothing. Every entry is a leaf,
// so the leaves are counted where the walk ends. Unless its starting value already reaches the
// bound, the running best only decides where the walk stops: at the first value that reaches
// the bound, returning that value moved by one (the running best was short of the bound until
// then). So the calm leaves, all worth c, either stop the walk at the first of them, when c
// reaches the bound, or else only take part in the final maximum or minimum, where once is
// enough.
template <bool Maximising, class MoveAt>
int WalkQuietAboveLeaves(Position& p, int bound, const fast::Leaves& leaves, int count,
                         MoveAt moveAt) {
    constexpr bool maximising = Maximising;
    assert(p.Winner() == 0);
    if (maximising ? -RootBound >= bound : RootBound <= bound)
        return WalkAboveLeaves<Maximising>(p, bound, leaves, count, moveAt, [](int) { return 0; });
    const int c = leaves.CalmValue();
    const bool calmStops = leaves.Calm() && (maximising ? c >= bound : c <= bound);
    bool calmSeen = false;
    int value = maximising ? -ChoiceStart : ChoiceStart;
    for (int k = 0; k < count; ++k) {
        const Move m = moveAt(k);
        if (leaves.CalmAfterQuiet(m)) {
            assert(leaves.FromScratch(p, m) == c);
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
template <Side Us, bool Maximising>
int NodeAboveLeaves(Position& p, int bound, const Inherited& inherited) {
    constexpr Side Them = fast::Opponent(Us);
    constexpr bool maximising = Maximising;
    ++gSearchNodes;
    auto leaves = [&] {
        return inherited.leafReach ? fast::Leaves(p, !maximising, Them, *inherited.leafReach)
                                   : fast::Leaves(p, !maximising, Them);
    };
    const int n = inherited.quietCount;
    if (inherited.quiet && n <= fast::MaxTabulatedLength) {
        assert(AreTheMovesUnpromoting<Us>(p, inherited.quiet, n));
        // Quiet moves that promote nothing all score alike, so the sort leaves them in the
        // order their number dictates.
        if (n == 0) return NoMoveValue(maximising);
        const std::uint16_t* order = fast::EqualScoreOrder(n);
        return WalkQuietAboveLeaves<Maximising>(p, bound, leaves(), n,
                                                [&](int k) { return inherited.quiet[order[k]]; });
    }
    if (inherited.captureSquare) {
        // One capture for each piece that attacks the square, in board order; all take the
        // same piece without promoting, so they score alike.
        const Square to = *inherited.captureSquare;
        Move captures[64];
        int count = 0;
        for (Bitboard b = fast::AttackersOf(p, Us, to); b;)
            captures[count++] = fast::MoveOf(fast::PopLsb(b), to);
        if (count > 0) {
            assert(AreTheMovesUnpromoting<Us>(p, captures, count));
            const int s = p.PreScore(Us, captures[0]);
            const std::uint16_t* order = fast::EqualScoreOrder(count);
            return WalkAboveLeaves<Maximising>(
                p, bound, leaves(), count, [&](int k) { return captures[order[k]]; },
                [&](int) { return s; });
        }
    }
    ScoredMoves list;
    list.Fill<Us>(p);
    // A side that cannot move has won, so the value favours it.
    if (list.count == 0) return NoMoveValue(maximising);
    auto moveAt = [&](int k) { return list.move[k]; };
    auto scoreAt = [&](int k) { return list.score[k]; };
    return list.quietUnpromoting
               ? WalkQuietAboveLeaves<Maximising>(p, bound, leaves(), list.count, moveAt)
               : WalkAboveLeaves<Maximising>(p, bound, leaves(), list.count, moveAt, scoreAt);
}

template <Side Us>
int Node(Position& p, bool maximising, int depth, int bound, bool root,
         const Inherited& inherited = {});

// What a node two plies above the leaves hands each child along with its move (Inherited).
// The grandchildren are leaves, at which this side moves: most of its moves leave the reach
// of its sliders, the costly part of its attacks there, as it is here. And while the
// opponent can capture nothing here and has no pawn about to promote, a quiet move onto a
// square it does not attack gives it no capture (the square left was not attacked either,
// so no line opens through it), and changes its quiet moves only for pawns stepping onto
// either square.
template <Side Us> class ChildHints {
  public:
    explicit ChildHints(const Position& p) : reach_(fast::SliderReach(p, Us)) {
        if (fast::PawnsOf(p, Them) & fast::RankMask(fast::PrePromotionRank(Them))) return;
        opponentAttacks_ = fast::AttacksOf(p, Them);
        if (!(opponentAttacks_ & p.bySide[Us]))
            childQuietCount_ = fast::AppendQuietMoves<Them>(p, childQuiet_);
    }

    Inherited For(const Position& p, Move m) const {
        Inherited child;
        if (fast::KeepsSliderReach(p, m, reach_)) child.leafReach = &reach_;
        if (childQuietCount_ < 0 || p.cell[ToOf(m)] != 0) return child;
        if (!(Bit(ToOf(m)) & opponentAttacks_)) {
            if (!fast::PawnsStepOnto(p, Them, Bit(FromOf(m)) | Bit(ToOf(m)))) {
                child.quiet = childQuiet_;
                child.quietCount = childQuietCount_;
            }
        } else {
            // Onto an attacked square: the opponent's only captures are those onto it, since
            // no line opens through the square left and no other piece of this side was
            // attacked.
            child.captureSquare = ToOf(m);
        }
        return child;
    }

  private:
    static constexpr Side Them = fast::Opponent(Us);
    Bitboard reach_;
    Move childQuiet_[MoveListCapacity];
    int childQuietCount_ = -1;
    Bitboard opponentAttacks_ = 0;
};

// Where a walk ended: at entry `cut`, whose value took the running best to the bound, or
// after the last entry (cut < 0).
struct WalkEnd {
    int cut;
    int best; ///< the running best
};

// The walk over a node's sorted list: each move that does not end the game is made and
// searched, its value takes the place of its pre-score, and the running best is held against
// the bound. At depth 0 the values are the root side's material, and nothing is cut off.
template <Side Us>
WalkEnd Walk(Position& p, ScoredMoves& list, bool maximising, int depth, int bound,
             const ChildHints<Us>* hints) {
    constexpr Side Them = fast::Opponent(Us);
    const Side rootSide = maximising ? Us : Them;
    int best = maximising ? -RootBound : RootBound;
    for (int k = 0; k < list.count; ++k) {
        const int s = list.score[k];
        if (IsGameEnd(s)) {
            // Not searched, and kept out of the running best and the cut-offs.
            if (!maximising) list.score[k] = -s;
            continue;
        }
        const Move m = list.move[k];
        const Inherited toChild = hints ? hints->For(p, m) : Inherited{};
        const fast::Undo made = p.Make(m);
        const int t = depth != 0 ? Node<Them>(p, !maximising, depth - 1, best, false, toChild)
                                 : p.Score(rootSide);
        p.Unmake(made);
        list.score[k] = t;
        if (depth == 0) continue; // the last ply is never cut off
        if (maximising ? t > best : t < best) best = t;
        if (maximising ? best >= bound : best <= bound) return {k, best};
    }
    return {-1, best};
}

// The final choice: the first entry whose value is the best for the side to move, searched
// or not.
struct Choice {
    Move move;
    int value;
};
Choice FinalChoice(const ScoredMoves& list, bool maximising) {
    Choice c{list.move[list.count - 1], maximising ? -ChoiceStart : ChoiceStart};
    for (int k = 0; k < list.count; ++k)
        if (maximising ? list.score[k] > c.value : list.score[k] < c.value)
            c = {list.move[k], list.score[k]};
    return c;
}

// SearchMove on the search's own position; see search.h for the rules it follows. The side
// is a constant here too.
template <Side Us>
int Node(Position& p, bool maximising, int depth, int bound, bool root,
         const Inherited& inherited) {
    assert(root || p.Winner() == 0);
    if (depth == 0 && !root) {
        ++gSearchNodes;
        return fast::LeafValue(p, maximising, Us);
    }
    if (depth == 1 && !root)
        return maximising ? NodeAboveLeaves<Us, true>(p, bound, inherited)
                          : NodeAboveLeaves<Us, false>(p, bound, inherited);
    ++gSearchNodes;
    ScoredMoves list;
    list.Fill<Us>(p);
    // A lone root move is returned at once; scoring it has no effect that could show.
    if (root && list.count == 1) return fast::ToPacked(list.move[0]);

    WalkEnd end;
    if (depth == 2 && list.count > 0) {
        const ChildHints<Us> hints(p);
        end = Walk<Us>(p, list, maximising, depth, bound, &hints);
    } else {
        end = Walk<Us>(p, list, maximising, depth, bound, nullptr);
    }
    if (end.cut >= 0)
        return root ? fast::ToPacked(list.move[end.cut]) : maximising ? end.best + 1 : end.best - 1;

    // A side that cannot move has won, so the value favours it.
    if (list.count == 0) return root ? NoMove : NoMoveValue(maximising);
    const Choice choice = FinalChoice(list, maximising);
    return root ? fast::ToPacked(choice.move) : choice.value;
}

} // namespace

std::uint64_t SearchNodeCount() { return gSearchNodes; }
void ResetSearchNodeCount() { gSearchNodes = 0; }

void ResetEngineState() {
    ResetEngineSettings();
    ResetSearchNodeCount();
}

void SortByScore(int* scores, PackedMove* moves, int lo, int hi) {
    fast::SortByScore(scores, moves, lo, hi);
}

int SearchMove(Board* board, int maximising, int side, int depth, int bound, int root) {
    assert(side == Side1 || side == Side2);
    assert(depth >= 0);
    if (root) ResetPieceValues();
    // The search works on its own copy, so the caller's board is never touched.
    Position p;
    p.Load(*board, PieceValues, GetRulesVariant());
    const Side s = side == Side1 ? Side1 : Side2;
    // Checked once here, so that no node inside the search needs to ask: a board that has a
    // winner keeps one after every move, so none of its moves is searched.
    if (!root && p.Winner() != 0) {
        ++gSearchNodes;
        return fast::DecidedValue(p, maximising != 0, s);
    }
    return s == Side1 ? Node<Side1>(p, maximising != 0, depth, bound, root != 0)
                      : Node<Side2>(p, maximising != 0, depth, bound, root != 0);
}
