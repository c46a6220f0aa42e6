// The result of a search node with no plies left below it, straight from the position.
#pragma once

#include <algorithm>
#include <cassert>
#include <climits>

#include "engine/rules/attacks.h"
#include "engine/rules/position.h"
#include "engine/rules/scores.h"

namespace fast {

/// What SearchMove(maximising, side, depth 0, any bound, not the root) returns on a board
/// without a winner. Such a node scores every move and takes a plain maximum or minimum (no
/// cut-off, and the order of the moves does not matter), and each move's final score there is
/// its pre-score seen from the root side: +pre-score at a maximising node, -pre-score at a
/// minimising one, game-ending moves included. So the node returns the best pre-score, signed
/// for the root side.
int LeafValue(const Position& p, bool maximising, Side s);

/// What SearchMove(maximising, side, any depth, any bound, not the root) returns on a board
/// that already has a winner. No move adds a survivor, so the board keeps a winner after
/// every move: every move ends the game and none is searched, and the node is worth its best
/// pre-score as a leaf is.
int DecidedValue(const Position& p, bool maximising, Side s);

/// The squares that the side at the leaves attacks, which decide its captures and quiet moves.
struct LeafAttacks {
    Bitboard pieces;         ///< by every piece but the pawns
    Bitboard plainPawns;     ///< by pawns that do not promote by capturing
    Bitboard promotingPawns; ///< by pawns that do
    Bitboard sliderReach;    ///< by the sliders: the only part that depends on occupancy
};
LeafAttacks LeafAttacksOf(const Position& p, Side s);
/// The same, with the slider reach already known.
LeafAttacks LeafAttacksOf(const Position& p, Side s, Bitboard sliderReach);

/// Whether move m of the side to move leaves that side's slider reach as it was: it moves no
/// slider and makes none, and it neither frees a square the sliders reach nor fills an empty
/// one they reach (a capture leaves its square occupied).
inline bool KeepsSliderReach(const Position& p, Move m, Bitboard reach) {
    const Square from = FromOf(m), to = ToOf(m);
    const int moved = p.cell[from], kind = KindOf(moved);
    const bool slider = (kind == Bishop) | (kind == Rook) | (kind == Queen);
    return int{!slider} & int{Position::Promoted(moved, to) == moved} & int{!(Bit(from) & reach)} &
           int{(p.cell[to] != 0) | !(Bit(to) & reach)};
}

/// The best pre-score among the side's moves, INT_MIN when it has none, in a leaf where no
/// side has won yet (a child of a move that did not end the game). Captures differ only in
/// their victim and whether a pawn promotes on the way; ordinary moves only in whether they
/// promote, so two existence tests decide them. With no winner yet, a capture ends the game
/// only by taking the other side's last king (or last piece), and a quiet move never does.
inline int BestPreScoreUndecided(const Position& p, Side s, const LeafAttacks& a) {
    const Side other = Opponent(s);
    const Bitboard enemy = p.bySide[other], empty = ~p.Occupied();
    Bitboard plainCaptures = (a.pieces | a.plainPawns) & enemy;
    Bitboard promotingCaptures = a.promotingPawns & enemy;
    const int gain = p.PromotionGain(s);
    const int base = p.material[other] - p.material[s];
    if (plainCaptures | promotingCaptures) {
        const bool lastKing = p.kings[other] == 1, lastPiece = p.pieces[other] == 1;
        auto capture = [&](Square sq, int ownGain) {
            const int victim = p.cell[sq];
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
    const Bitboard steps = Shift(PawnsOf(p, s), PawnPushStep[s]) & empty;
    const Bitboard farRank = RankMask(PromotionRank(s));
    // A double step needs the single step too, so it adds no kind of move.
    if ((a.pieces & empty) | (steps & ~farRank)) return base;
    if (steps & farRank) return base - gain;
    return INT_MIN;
}

/// The value of a leaf from its best pre-score, as the leaf returns it.
inline int LeafResult(int best, bool maximising) {
    if (best == INT_MIN) return maximising ? NoMoveScore : -NoMoveScore; // no move: a win
    return maximising ? best : -best;
}

/// The leaves below one node whose moves are the last but one ply: side s moves at them,
/// after one move of the node's side that did not end the game. The side's attacks are
/// worked out once for the node: a quiet move of the node's side changes them only if its
/// from- or to-square lies in the side's slider reach (a slider's reach depends on no other
/// square), so for the other quiet moves the node's attacks are the child's.
class Leaves {
  public:
    Leaves(const Position& p, bool maximising, Side s)
        : Leaves(p, maximising, s, SliderReach(p, s)) {}
    Leaves(const Position& p, bool maximising, Side s, Bitboard sliderReach)
        : a_(LeafAttacksOf(p, s, sliderReach)), maximising_(maximising), side_(s) {
        // The node has no winner, so neither has a leaf after a move that ends no game.
        assert(p.Winner() == 0);
        assert(sliderReach == SliderReach(p, s));
        const Side other = Opponent(s);
        captures_ = a_.pieces | a_.plainPawns;
        enemy_ = p.bySide[other];
        empty_ = ~p.Occupied();
        pawnSteps_ = Shift(PawnsOf(p, s), PawnPushStep[s]);
        base_ = p.material[other] - p.material[s];
        gain_ = p.PromotionGain(s);
        endingCode_ = p.kingVariant ? (p.kings[other] == 1 ? CodeOf(other, King) : -1)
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

    /// Whether the leaf after the other side's quiet, unpromoting move m is worth CalmValue:
    /// the move keeps the attacks and lands on no attacked square of a calm side (see the
    /// constructor).
    bool CalmAfterQuiet(Move m) const {
        return calm_ & !((Bit(FromOf(m)) & a_.sliderReach) | (Bit(ToOf(m)) & calmBlocked_));
    }
    int CalmValue() const { return calmValue_; }
    /// Whether any leaf can be calm.
    bool Calm() const { return calm_; }

    /// Whether the other side's move m onto an empty square can be valued by AfterQuiet.
    bool KeepsAttacks(Move m) const { return !((Bit(FromOf(m)) | Bit(ToOf(m))) & a_.sliderReach); }

    /// The leaf's value after the other side's quiet move m, worked out on the position before
    /// it (p), for a move that KeepsAttacks. The same steps as BestPreScoreUndecided on the
    /// position after it, with what the move does not change taken from the node: a quiet move
    /// changes no piece count, only two squares, the code that arrives and, by a promotion,
    /// the other side's material.
    int AfterQuiet(const Position& p, Move m) const {
        const Square from = FromOf(m), to = ToOf(m);
        assert(p.cell[to] == 0 && KeepsAttacks(m));
        const int moved = p.cell[from], arriving = Position::Promoted(moved, to);
        if (calm_ & (arriving == moved) & !(Bit(to) & (captures_ | a_.promotingPawns)))
            return calmValue_;
        const Bitboard change = Bit(from) | Bit(to);
        const Bitboard enemy = enemy_ ^ change;
        Bitboard plainCaptures = captures_ & enemy, promotingCaptures = a_.promotingPawns & enemy;
        const int base = base_ + p.value[arriving] - p.value[moved];
        int best = INT_MIN;
        if (plainCaptures | promotingCaptures) {
            auto capture = [&](Square sq, int ownGain) {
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
            const Bitboard farRank = RankMask(PromotionRank(side_));
            if ((a_.pieces & empty) | (steps & ~farRank))
                best = base;
            else if (steps & farRank)
                best = base - gain_;
        }
        return LeafResult(best, maximising_);
    }

    /// Whether the other side's capture m leaves the side's slider reach as it was: it takes
    /// no slider, and the square it leaves is not reached (the captured square stays
    /// occupied). Asked on the position before the capture.
    bool CaptureKeepsReach(const Position& p, Move m) const {
        const int kind = KindOf(p.cell[ToOf(m)]);
        return !(Bit(FromOf(m)) & a_.sliderReach) && kind != Bishop && kind != Rook &&
               kind != Queen;
    }

    /// The leaf's value on the position p with the move made; `keptReach` if the move was
    /// a capture that CaptureKeepsReach.
    int Made(const Position& p, bool keptReach = false) const {
        assert(p.Winner() == 0);
        const LeafAttacks a =
            keptReach ? LeafAttacksOf(p, side_, a_.sliderReach) : LeafAttacksOf(p, side_);
        return LeafResult(BestPreScoreUndecided(p, side_, a), maximising_);
    }

    /// The leaf's value after the other side's move m, made on a copy of p and worked out from
    /// scratch: what every shortcut above must give. For asserts.
    int FromScratch(const Position& p, Move m) const {
        Position after = p;
        after.Make(m);
        return LeafResult(BestPreScoreUndecided(after, side_, LeafAttacksOf(after, side_)),
                          maximising_);
    }

  private:
    LeafAttacks a_;
    bool maximising_;
    Side side_;
    Bitboard captures_, enemy_, empty_, pawnSteps_, calmBlocked_;
    int base_, gain_;
    int endingCode_; ///< the victim whose capture ends the game: -1 none, 0 any
    bool calm_;
    int calmValue_;
};

} // namespace fast
