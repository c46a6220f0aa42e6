// A position's evaluation from White's side, as the analysis panel, the review and the engine
// tool show it: pawns ("+1.4") or a proven win ("White wins in 7").
#pragma once

#include <string>

#include "engine/expert/expertsearch.h"

struct Evaluation {
    int centipawns = 0; ///< from White's side; 100 is a pawn (ten of the Expert's units)
    int mateIn = 0;     ///< > 0: White wins in that many moves, < 0: Black does; 0 none proven
    friend bool operator==(const Evaluation&, const Evaluation&) = default;
};

/// The evaluation from White's side of what the Expert found with `sideToMove` to move.
Evaluation FromWhite(const expert::Info& info, int sideToMove);

/// "+1.4", "-0.3", "0.0", or "White wins in 7" / "Black wins in 12".
std::string EvaluationText(const Evaluation& evaluation);
