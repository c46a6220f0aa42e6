#include "engine/expert/evaluation.h"

#include "engine/rules/bitboard.h"

namespace expert {

namespace {

// A piece left on the board is a debt; the king only counts when every piece must die.
constexpr int Material[7] = {0, 10, 30, 30, 50, 80, 30};
constexpr int MobilityWeight = 10;
// A side that must capture has given up its choice; the more so with a single capture.
constexpr int ForcedPenalty = 8;
constexpr int KingExposure = 6;

int SideScore(const Position& pos, int side, int variant) {
    int s = 0;
    for (int kind = Pawn; kind <= Queen; ++kind)
        s -= Material[kind] * fast::Count(pos.Pieces(side, kind));
    if (variant == 0) s -= Material[King] * fast::Count(pos.Pieces(side, King));
    bool captures = false;
    const int moves = pos.CountMoves(side, &captures);
    s += MobilityWeight * moves;
    if (captures) s -= ForcedPenalty;
    if (variant != 0 && pos.Pieces(side, King)) {
        // A king the opponent can take is a king on its way out: good for its owner.
        const fast::Square king = fast::Lsb(pos.Pieces(side, King));
        const Bitboard attackers = pos.AttackedBy(OpponentOf(side));
        if (attackers & fast::Bit(king)) s += KingExposure * 4;
        s += KingExposure * fast::Count(fast::Geo.kingSet[king] & attackers) / 2;
    }
    return s;
}

} // namespace

int Evaluate(const Position& pos, int variant) {
    const int us = pos.SideToMove();
    return SideScore(pos, us, variant) - SideScore(pos, OpponentOf(us), variant);
}

} // namespace expert
