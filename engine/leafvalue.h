// The result of a search node with no plies left below it, straight from the position.
#pragma once

#include <algorithm>
#include <climits>

#include "engine/attacks.h"
#include "engine/position.h"
#include "engine/search.h"

namespace fast {

/// What SearchMove(maximising, side, depth 0, any bound, not the root) returns. Such a node
/// scores every move and takes a plain maximum or minimum (no cut-off, and the order of the
/// moves does not matter), and each move's final score there is its pre-score seen from the
/// root side: +pre-score at a maximising node, -pre-score at a minimising one, game-ending
/// moves included. So the node returns the best pre-score, signed for the root side.
int LeafValue(const Position& p, bool maximising, int side);

/// The squares that the side at the leaves attacks, which decide its captures and quiet moves.
struct LeafAttacks {
    Bitboard pieces;         ///< by every piece but the pawns
    Bitboard plainPawns;     ///< by pawns that do not promote by capturing
    Bitboard promotingPawns; ///< by pawns that do
    Bitboard sliderReach;    ///< by the sliders: the only part that depends on occupancy
};
LeafAttacks LeafAttacksOf(const Position& p, int side);
/// The same, with the slider reach already known.
LeafAttacks LeafAttacksOf(const Position& p, int side, Bitboard sliderReach);

/// Whether the move of `side` from `from` to `to` leaves that side's slider reach as it was:
/// it moves no slider and makes none, and it neither frees a square the sliders reach nor
/// fills an empty one they reach (a capture leaves its square occupied).
inline bool KeepsSliderReach(const Position& p, int from, int to, Bitboard reach) {
    const int moved = p.cell[from], kind = KindOf(moved);
    const bool slider = (kind == Bishop) | (kind == Rook) | (kind == Queen);
    return !slider & (Position::Promoted(moved, to) == moved) & !(Bit(from) & reach) &
           ((p.cell[to] != 0) | !(Bit(to) & reach));
}

// The leaf as BestPreScore sees it: either the position itself, or the position with one
// quiet move of the other side taken into account without making it. A quiet move changes
// no piece count, so only the squares, the arriving code and the other side's material (by
// a promotion) differ.
struct LeafView {
    Bitboard enemy, empty;
    int arrival = -1;     ///< the square the other side's move arrives on, -1 for none
    int arrivingCode = 0; ///< the code that stands there after it
    int enemyGain = 0;    ///< what the move adds to the other side's material
};

/// The best pre-score among the side's moves, INT_MIN when it has none, in a leaf where no
/// side has won yet (a child of a move that did not end the game). Captures differ only in
/// their victim and whether a pawn promotes on the way; ordinary moves only in whether they
/// promote, so two existence tests decide them. With no winner yet, a capture ends the game
/// only by taking the other side's last king (or last piece), and a quiet move never does.
inline int BestPreScoreUndecided(const Position& p, int side, const LeafAttacks& a,
                                 const LeafView& v) {
    const int other = 3 - side;
    Bitboard plainCaptures = (a.pieces | a.plainPawns) & v.enemy;
    Bitboard promotingCaptures = a.promotingPawns & v.enemy;
    const int gain = p.PromotionGain(side);
    const int base = p.material[other] + v.enemyGain - p.material[side];
    if (plainCaptures | promotingCaptures) {
        const bool lastKing = p.kings[other] == 1, lastPiece = p.pieces[other] == 1;
        auto capture = [&](int sq, int ownGain) {
            const int victim = sq == v.arrival ? v.arrivingCode : int{p.cell[sq]};
            if (p.kingVariant ? lastKing && KindOf(victim) == King : lastPiece)
                return -GameEndScore;
            return base - p.value[victim] - ownGain;
        };
        int best = INT_MIN;
        while (plainCaptures)
            best = std::max(best, capture(PopLsb(plainCaptures), 0));
        while (promotingCaptures)
            best = std::max(best, capture(PopLsb(promotingCaptures), gain));
        return best;
    }
    const Bitboard steps = Shift(PawnsOf(p, side), PawnPushStep[side]) & v.empty;
    const Bitboard farRank = RankMask(side == 1 ? 7 : 0);
    // A double step needs the single step too, so it adds no kind of move.
    if ((a.pieces & v.empty) | (steps & ~farRank)) return base;
    if (steps & farRank) return base - gain;
    return INT_MIN;
}

/// The value of a leaf from its best pre-score, as the leaf returns it.
inline int LeafResult(int best, bool maximising) {
    if (best == INT_MIN) return maximising ? NoMoveScore : -NoMoveScore; // no move: a win
    return maximising ? best : -best;
}

/// The leaves below one node whose moves are the last but one ply: `side` moves at them,
/// after one move of the node's side that did not end the game. The side's attacks are
/// worked out once for the node: a quiet move of the node's side changes them only if its
/// from- or to-square lies in the side's slider reach (a slider's reach depends on no other
/// square), so for the other quiet moves the node's attacks are the child's.
class Leaves {
  public:
    Leaves(const Position& p, bool maximising, int side)
        : Leaves(p, maximising, side, SliderReach(p, side)) {}
    Leaves(const Position& p, bool maximising, int side, Bitboard sliderReach)
        : a_(LeafAttacksOf(p, side, sliderReach)), maximising_(maximising), side_(side) {
        const int other = 3 - side;
        captures_ = a_.pieces | a_.plainPawns;
        enemy_ = p.bySide[other];
        empty_ = ~p.Occupied();
        pawnSteps_ = Shift(PawnsOf(p, side), PawnPushStep[side]);
        base_ = p.material[other] - p.material[side];
        gain_ = p.PromotionGain(side);
        endingCode_ = p.kingVariant ? (p.kings[other] == 1 ? other * 10 + King : -1)
                                    : (p.pieces[other] == 1 ? 0 : -1);
        // Calm: the side can capture nothing here and has two quiet piece moves, so after a
        // quiet move of the other side that lands on no attacked square it can still capture
        // nothing (no piece it attacks was added) and still has a quiet move (one square was
        // filled at most): its best pre-score is the plain material.
        const Bitboard quietTargets = a_.pieces & empty_;
        calm_ = !((captures_ | a_.promotingPawns) & enemy_) && (quietTargets & (quietTargets - 1));
        calmValue_ = LeafResult(base_, maximising_);
        calmBlocked_ = a_.sliderReach | captures_ | a_.promotingPawns;
    }

    /// Whether the leaf after the other side's quiet, unpromoting move from `from` to `to`
    /// is worth CalmValue: the move keeps the attacks and lands on no attacked square of a
    /// calm side (see the constructor).
    bool CalmAfterQuiet(int from, int to) const {
        return calm_ & !((Bit(from) & a_.sliderReach) | (Bit(to) & calmBlocked_));
    }
    int CalmValue() const { return calmValue_; }
    /// Whether any leaf can be calm.
    bool Calm() const { return calm_; }

    /// Whether the move from `from` to an empty `to` can be valued by AfterQuiet.
    bool KeepsAttacks(int from, int to) const { return !((Bit(from) | Bit(to)) & a_.sliderReach); }

    /// The leaf's value after the other side's quiet move from `from` to `to`, worked out on
    /// the position before it (p), for a move that KeepsAttacks. The same steps as
    /// BestPreScoreUndecided, with what the move does not change taken from the node.
    int AfterQuiet(const Position& p, int from, int to) const {
        const int moved = p.cell[from], arriving = Position::Promoted(moved, to);
        if (calm_ & (arriving == moved) & !(Bit(to) & (captures_ | a_.promotingPawns)))
            return calmValue_;
        const Bitboard change = Bit(from) | Bit(to);
        const Bitboard enemy = enemy_ ^ change;
        Bitboard plainCaptures = captures_ & enemy, promotingCaptures = a_.promotingPawns & enemy;
        const int base = base_ + p.value[arriving] - p.value[moved];
        int best = INT_MIN;
        if (plainCaptures | promotingCaptures) {
            auto capture = [&](int sq, int ownGain) {
                const int victim = sq == to ? arriving : int{p.cell[sq]};
                // endingCode_ 0 stands for any piece: the other side's last one.
                if (endingCode_ == 0 || victim == endingCode_) return -GameEndScore;
                return base - p.value[victim] - ownGain;
            };
            while (plainCaptures)
                best = std::max(best, capture(PopLsb(plainCaptures), 0));
            while (promotingCaptures)
                best = std::max(best, capture(PopLsb(promotingCaptures), gain_));
        } else {
            const Bitboard empty = empty_ ^ change;
            const Bitboard steps = pawnSteps_ & empty;
            const Bitboard farRank = RankMask(side_ == 1 ? 7 : 0);
            if ((a_.pieces & empty) | (steps & ~farRank))
                best = base;
            else if (steps & farRank)
                best = base - gain_;
        }
        return LeafResult(best, maximising_);
    }

    /// Whether the other side's capture from `from` leaves the side's slider reach as it
    /// was: it takes no slider, and the square it leaves is not reached (the captured square
    /// stays occupied).
    bool CaptureKeepsReach(const Position& p, int from, int to) const {
        const int kind = KindOf(p.cell[to]);
        return !(Bit(from) & a_.sliderReach) && kind != Bishop && kind != Rook && kind != Queen;
    }

    /// The leaf's value on the position p with the move made; `keptReach` if the move was
    /// a capture that CaptureKeepsReach.
    int Made(const Position& p, bool keptReach = false) const {
        const LeafAttacks a =
            keptReach ? LeafAttacksOf(p, side_, a_.sliderReach) : LeafAttacksOf(p, side_);
        return LeafResult(BestPreScoreUndecided(p, side_, a, {p.bySide[3 - side_], ~p.Occupied()}),
                          maximising_);
    }

  private:
    LeafAttacks a_;
    bool maximising_;
    int side_;
    Bitboard captures_, enemy_, empty_, pawnSteps_, calmBlocked_;
    int base_, gain_;
    int endingCode_; ///< the victim whose capture ends the game: -1 none, 0 any
    bool calm_;
    int calmValue_;
};

} // namespace fast
