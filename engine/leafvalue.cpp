#include "engine/leafvalue.h"

#include <algorithm>
#include <climits>

#include "engine/attacks.h"
#include "engine/search.h"

namespace fast {

namespace {

// The best pre-score among the side's moves, INT_MIN when it has none. Captures differ only
// in their victim and whether a pawn promotes on the way; ordinary moves only in whether
// they promote, so two existence tests decide them.
int BestPreScore(const Position& p, int side, const LeafAttacks& a) {
    const Bitboard enemy = p.bySide[3 - side];
    const Bitboard pawns = PawnsOf(p, side);
    const Bitboard pieces = a.pieces;
    Bitboard plainCaptures = (pieces | a.plainPawns) & enemy;
    Bitboard promotingCaptures = a.promotingPawns & enemy;
    const int gain = p.PromotionGain(side);
    int best = INT_MIN;
    if (plainCaptures | promotingCaptures) {
        while (plainCaptures) best = std::max(best, p.ScoreAfter(side, p.cell[PopLsb(plainCaptures)], 0));
        while (promotingCaptures)
            best = std::max(best, p.ScoreAfter(side, p.cell[PopLsb(promotingCaptures)], gain));
        return best;
    }
    const Bitboard empty = ~p.Occupied();
    const Bitboard steps = Shift(pawns, PawnPushStep[side]) & empty;
    const Bitboard farRank = RankMask(side == 1 ? 7 : 0);
    // A double step needs the single step too, so it adds no kind of move.
    if ((pieces & empty) | (steps & ~farRank)) best = p.ScoreAfter(side, 0, 0);
    if (steps & farRank) best = std::max(best, p.ScoreAfter(side, 0, gain));
    return best;
}

} // namespace

LeafAttacks LeafAttacksOf(const Position& p, int side) {
    const Bitboard pawns = PawnsOf(p, side);
    const Bitboard promoting = pawns & RankMask(PrePromotionRank(side));
    const Bitboard reach = SliderReach(p, side);
    return {reach | StepAttacks(p, side), PawnAttacks(pawns & ~promoting, side), PawnAttacks(promoting, side), reach};
}

int LeafValue(const Position& p, bool maximising, int side, const LeafAttacks& a) {
    const int best = BestPreScore(p, side, a);
    if (best == INT_MIN) return maximising ? NoMoveScore : -NoMoveScore; // no move: a win
    return maximising ? best : -best;
}

int LeafValue(const Position& p, bool maximising, int side) {
    return LeafValue(p, maximising, side, LeafAttacksOf(p, side));
}

} // namespace fast
