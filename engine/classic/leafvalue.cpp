#include "engine/classic/leafvalue.h"

namespace fast {

namespace {

// The side as a constant, so that the pawns' shifts and masks are constants too.
template <Side Us> LeafAttacks LeafAttacksFor(const Position& p, Bitboard sliderReach) {
    const Bitboard pawns = PawnsOf(p, Us);
    const Bitboard promoting = pawns & RankMask(PrePromotionRank(Us));
    return {sliderReach | StepAttacks(p, Us), PawnAttacks(pawns & ~promoting, Us),
            PawnAttacks(promoting, Us), sliderReach};
}

} // namespace

LeafAttacks LeafAttacksOf(const Position& p, Side s, Bitboard sliderReach) {
    return s == Side1 ? LeafAttacksFor<Side1>(p, sliderReach)
                      : LeafAttacksFor<Side2>(p, sliderReach);
}

LeafAttacks LeafAttacksOf(const Position& p, Side s) {
    return LeafAttacksOf(p, s, SliderReach(p, s));
}

int LeafValue(const Position& p, bool maximising, Side s) {
    assert(p.Winner() == 0);
    return LeafResult(BestPreScoreUndecided(p, s, LeafAttacksOf(p, s)), maximising);
}

int DecidedValue(const Position& p, bool maximising, Side s) {
    assert(p.Winner() != 0);
    // Every move ends the game, and only a capture can change who has won (a side without
    // survivors taking the other's last one), so a promotion's material no longer counts.
    const LeafAttacks a = LeafAttacksOf(p, s);
    int best = INT_MIN;
    for (Bitboard b = (a.pieces | a.plainPawns | a.promotingPawns) & p.bySide[Opponent(s)]; b;)
        best = std::max(best, p.ScoreAfter(s, p.cell[PopLsb(b)], 0));
    if (best != INT_MIN) return LeafResult(best, maximising);
    const Bitboard steps = Shift(PawnsOf(p, s), PawnPushStep[s]) & ~p.Occupied();
    if ((a.pieces & ~p.Occupied()) | steps) best = p.ScoreAfter(s, 0, 0);
    return LeafResult(best, maximising);
}

} // namespace fast
