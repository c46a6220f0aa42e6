#include "engine/leafvalue.h"

#include <algorithm>
#include <climits>

#include "engine/attacks.h"
#include "engine/search.h"

namespace fast {

namespace {

// The leaf as BestPreScore sees it: either the position itself, or the position with one
// quiet move of the other side taken into account without making it. A quiet move changes
// no piece count, so only the squares, the arriving code and the other side's material (by
// a promotion) differ.
struct LeafView {
    Bitboard enemy, empty;
    int arrival = -1;       ///< the square the other side's move arrives on, -1 for none
    int arrivingCode = 0;   ///< the code that stands there after it
    int enemyGain = 0;      ///< what the move adds to the other side's material
};

// The best pre-score among the side's moves, INT_MIN when it has none. Captures differ only
// in their victim and whether a pawn promotes on the way; ordinary moves only in whether
// they promote, so two existence tests decide them.
int BestPreScore(const Position& p, int side, const LeafAttacks& a, const LeafView& v) {
    const Bitboard pawns = PawnsOf(p, side);
    Bitboard plainCaptures = (a.pieces | a.plainPawns) & v.enemy;
    Bitboard promotingCaptures = a.promotingPawns & v.enemy;
    const int gain = p.PromotionGain(side);
    auto victim = [&](int sq) { return sq == v.arrival ? v.arrivingCode : int{p.cell[sq]}; };
    int best = INT_MIN;
    if (plainCaptures | promotingCaptures) {
        while (plainCaptures)
            best = std::max(best, p.ScoreAfter(side, victim(PopLsb(plainCaptures)), 0, v.enemyGain));
        while (promotingCaptures)
            best = std::max(best, p.ScoreAfter(side, victim(PopLsb(promotingCaptures)), gain, v.enemyGain));
        return best;
    }
    const Bitboard steps = Shift(pawns, PawnPushStep[side]) & v.empty;
    const Bitboard farRank = RankMask(side == 1 ? 7 : 0);
    // A double step needs the single step too, so it adds no kind of move.
    if ((a.pieces & v.empty) | (steps & ~farRank)) best = p.ScoreAfter(side, 0, 0, v.enemyGain);
    if (steps & farRank) best = std::max(best, p.ScoreAfter(side, 0, gain, v.enemyGain));
    return best;
}

int Signed(int best, bool maximising) {
    if (best == INT_MIN) return maximising ? NoMoveScore : -NoMoveScore; // no move: a win
    return maximising ? best : -best;
}

} // namespace

LeafAttacks LeafAttacksOf(const Position& p, int side) {
    const Bitboard pawns = PawnsOf(p, side);
    const Bitboard promoting = pawns & RankMask(PrePromotionRank(side));
    const Bitboard reach = SliderReach(p, side);
    return {reach | StepAttacks(p, side), PawnAttacks(pawns & ~promoting, side), PawnAttacks(promoting, side), reach};
}

int LeafValue(const Position& p, bool maximising, int side, const LeafAttacks& a) {
    return Signed(BestPreScore(p, side, a, {p.bySide[3 - side], ~p.Occupied()}), maximising);
}

int LeafValueAfter(const Position& p, int from, int to, bool maximising, int side, const LeafAttacks& a) {
    const int moved = p.cell[from], arriving = Position::Promoted(moved, to);
    const Bitboard change = Bit(from) | Bit(to);
    const LeafView v{p.bySide[3 - side] ^ change, ~(p.Occupied() ^ change), to, arriving,
                     p.value[arriving] - p.value[moved]};
    return Signed(BestPreScore(p, side, a, v), maximising);
}

int LeafValue(const Position& p, bool maximising, int side) {
    return LeafValue(p, maximising, side, LeafAttacksOf(p, side));
}

} // namespace fast
