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
int BestPreScore(const Position& p, int side) {
    const Bitboard enemy = p.bySide[3 - side];
    const Bitboard pawns = PawnsOf(p, side);
    const Bitboard promoting = pawns & RankMask(PrePromotionRank(side));
    const Bitboard pieces = PieceAttacks(p, side);
    Bitboard plainCaptures = (pieces | PawnAttacks(pawns & ~promoting, side)) & enemy;
    Bitboard promotingCaptures = PawnAttacks(promoting, side) & enemy;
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

int LeafValue(const Position& p, bool maximising, int side) {
    const int best = BestPreScore(p, side);
    if (best == INT_MIN) return maximising ? NoMoveScore : -NoMoveScore; // no move: a win
    return maximising ? best : -best;
}

} // namespace fast
