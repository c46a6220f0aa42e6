#include "engine/expert/evaluation.h"

#include "engine/rules/attacks.h"
#include "engine/rules/bitboard.h"

namespace expert {

namespace {

// A piece left on the board is a debt; the king only counts when every piece must die. A side
// that must capture has given up its choice. A king the opponent can take is a king on its way
// out: good for its owner.
constexpr EvalWeights AllMustDieWeights = {{-10, -30, -30, -50, -80, -30, 10, 10, -8, 0, 0, 0, 0}};
constexpr EvalWeights KingMustDieWeights = {{-10, -30, -30, -50, -80, 0, 10, 10, -8, 24, 3, 0, 0}};

void SideTerms(const Position& pos, int side, int variant, int sign, int out[TermCount]) {
    for (int kind = Pawn; kind <= King; ++kind)
        out[TermPawn + kind - Pawn] += sign * fast::Count(pos.Pieces(side, kind));
    bool captures = false;
    const int moves = pos.CountMoves(side, &captures);
    out[captures ? TermCaptures : TermQuiet] += sign * moves;
    out[TermForced] += sign * captures;
    const Bitboard attackers = pos.AttackedBy(OpponentOf(side));
    out[TermOffered] += sign * fast::Count(pos.Pieces(side) & attackers);
    const Side s = static_cast<Side>(side);
    int advance = 0;
    for (Bitboard b = pos.Pieces(side, Pawn); b;) {
        const int rank = fast::RankOf(fast::PopLsb(b));
        advance += (rank - fast::PawnStartRank(s)) * fast::PawnStep(s);
    }
    out[TermAdvance] += sign * advance;
    if (variant != 0 && pos.Pieces(side, King)) {
        const fast::Square king = fast::Lsb(pos.Pieces(side, King));
        out[TermKingTaken] += sign * ((attackers & fast::Bit(king)) != 0);
        out[TermKingRing] += sign * fast::Count(fast::Geo.kingSet[king] & attackers);
    }
}

} // namespace

const EvalWeights& PlayingWeights(int variant) {
    return variant != 0 ? KingMustDieWeights : AllMustDieWeights;
}

void EvalTerms(const Position& pos, int variant, int out[TermCount]) {
    for (int t = 0; t < TermCount; ++t)
        out[t] = 0;
    const int us = pos.SideToMove();
    SideTerms(pos, us, variant, 1, out);
    SideTerms(pos, OpponentOf(us), variant, -1, out);
}

int Evaluate(const Position& pos, int variant, const EvalWeights& weights) {
    int terms[TermCount];
    EvalTerms(pos, variant, terms);
    int s = 0;
    for (int t = 0; t < TermCount; ++t)
        s += weights.w[t] * terms[t];
    return s;
}

int Evaluate(const Position& pos, int variant) {
    return Evaluate(pos, variant, PlayingWeights(variant));
}

} // namespace expert
