#include "engine/leafvalue.h"

namespace fast {

namespace {

// BestPreScoreUndecided for any position: with a winner already on the board every move
// ends the game, so each capture's outcome is asked of the position.
int BestPreScore(const Position& p, int side, const LeafAttacks& a) {
    if (p.Winner() == 0)
        return BestPreScoreUndecided(p, side, a, {p.bySide[3 - side], ~p.Occupied()});
    int best = INT_MIN;
    for (Bitboard b = (a.pieces | a.plainPawns) & p.bySide[3 - side]; b;)
        best = std::max(best, p.ScoreAfter(side, p.cell[PopLsb(b)], 0));
    for (Bitboard b = a.promotingPawns & p.bySide[3 - side]; b;)
        best = std::max(best, p.ScoreAfter(side, p.cell[PopLsb(b)], p.PromotionGain(side)));
    if (best != INT_MIN) return best;
    const Bitboard empty = ~p.Occupied();
    const Bitboard steps = Shift(PawnsOf(p, side), PawnPushStep[side]) & empty;
    const Bitboard farRank = RankMask(side == 1 ? 7 : 0);
    if ((a.pieces & empty) | (steps & ~farRank)) best = p.ScoreAfter(side, 0, 0);
    if (steps & farRank) best = std::max(best, p.ScoreAfter(side, 0, p.PromotionGain(side)));
    return best;
}

// The side as a constant, so that the pawns' shifts and masks are constants too.
template <int Side> LeafAttacks LeafAttacksFor(const Position& p, Bitboard sliderReach) {
    const Bitboard pawns = PawnsOf(p, Side);
    const Bitboard promoting = pawns & RankMask(PrePromotionRank(Side));
    return {sliderReach | StepAttacks(p, Side), PawnAttacks(pawns & ~promoting, Side),
            PawnAttacks(promoting, Side), sliderReach};
}

} // namespace

LeafAttacks LeafAttacksOf(const Position& p, int side, Bitboard sliderReach) {
    return side == 1 ? LeafAttacksFor<1>(p, sliderReach) : LeafAttacksFor<2>(p, sliderReach);
}

LeafAttacks LeafAttacksOf(const Position& p, int side) {
    return LeafAttacksOf(p, side, SliderReach(p, side));
}

int LeafValue(const Position& p, bool maximising, int side) {
    return LeafResult(BestPreScore(p, side, LeafAttacksOf(p, side)), maximising);
}

} // namespace fast
