// The Expert's static value of a position, made for a game that is won by losing: the material
// a side still has to give away, its freedom of movement against the opponent's, the captures
// it is held to, its pawns' way to the last rank, and under "King must die" how exposed its own
// king is to the opponent. Each of these is a term counted for the side to move minus the other
// side; the value is the terms weighed by one set of weights per rules.
#pragma once

#include "engine/expert/position.h"

namespace expert {

enum EvalTerm : int {
    TermPawn, ///< pieces of each kind
    TermKnight,
    TermBishop,
    TermRook,
    TermQueen,
    TermKing,
    TermQuiet,       ///< moves, when they are not captures
    TermCaptures,    ///< moves, when they are captures
    TermForced,      ///< 1 when its moves are captures
    TermKingTaken,   ///< its king stands where the opponent can take it
    TermKingRing,    ///< squares next to its king that the opponent attacks
    TermAdvance,     ///< ranks its pawns have gone forward
    TermOffered,     ///< its pieces that the opponent attacks
    TermTempo,       ///< 1: the side to move's own
    TermLateAdvance, ///< ranks its pawns have gone forward, with ten pieces or fewer left
    TermCount
};

struct EvalWeights {
    int w[TermCount];
};

/// The weights the Expert plays with under `variant` (RulesVariant).
const EvalWeights& PlayingWeights(int variant);

/// Every term of `pos` under `variant`, the side to move's count minus the other side's.
void EvalTerms(const Position& pos, int variant, int out[TermCount]);

/// The terms weighed by `weights`.
int Evaluate(const Position& pos, int variant, const EvalWeights& weights);

/// Scores far below the value of a won game (MateScore in the search).
int Evaluate(const Position& pos, int variant);

/// What a pawn left to give away weighs in `variant`'s weights. The scores the search reports
/// are scaled to 10 a pawn by it, so that its callers (the evaluation shown, the review's marks,
/// UCI, the opening filter) keep one scale whatever the tuner made of the weights.
int PawnWeight(int variant);

/// A score of the search in the reported scale, 10 a pawn.
int ReportedScore(int score, int variant);

} // namespace expert
