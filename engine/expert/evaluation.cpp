#include "engine/expert/evaluation.h"

#include "engine/rules/attacks.h"
#include "engine/rules/bitboard.h"

namespace expert {

namespace {

// Fitted to the results of self-play games by nullmate-tune (tools/tuner; how, in
// engine/README.md), in the order of EvalTerm: pawn, knight, bishop, rook, queen, king, quiet
// moves, capture moves, forced, king takeable, king ring, pawn advance, offered, tempo, late
// pawn advance. Every piece left is a debt (a knight under "All must die" none at all); moves
// are freedom; under "King must die" a king the opponent can reach is a king on its way out.
constexpr EvalWeights AllMustDieWeights = {
    {-28, 7, -33, -39, -137, -10, 11, 30, -47, 0, 0, -1, -91, 86, 1}};
constexpr EvalWeights KingMustDieWeights = {
    {-38, -5, -78, -100, -49, 0, 20, 39, 237, 245, 131, -35, -81, 61, 16}};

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
    if (fast::Count(pos.Rules().Occupied()) <= 10) out[TermLateAdvance] += sign * advance;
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
    out[TermTempo] = 1;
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

int PawnWeight(int variant) {
    const int w = PlayingWeights(variant).w[TermPawn];
    return w < 0 ? -w : w > 0 ? w : 1;
}

int ReportedScore(int score, int variant) {
    constexpr int ReportedPawn = 10;
    const long long scaled = static_cast<long long>(score) * ReportedPawn;
    const int pawn = PawnWeight(variant);
    // Rounded half away from zero.
    return static_cast<int>(scaled >= 0 ? (scaled + pawn / 2) / pawn : -((-scaled + pawn / 2) / pawn));
}

} // namespace expert
