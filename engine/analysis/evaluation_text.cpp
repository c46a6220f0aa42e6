#include "engine/analysis/evaluation_text.h"

#include <cstdio>
#include <cstdlib>

#include "engine/rules/board.h"

namespace {

// The Expert counts a pawn still to be given away as 10 (and a move of freedom as 10 too);
// the text speaks of pawns as 100.
constexpr int CentipawnsPerExpertUnit = 10;

} // namespace

Evaluation FromWhite(const expert::Info& info, int sideToMove) {
    const int sign = sideToMove == Side2 ? 1 : -1;
    return {sign * info.score * CentipawnsPerExpertUnit, sign * info.mateIn};
}

std::string EvaluationText(const Evaluation& evaluation) {
    if (evaluation.mateIn != 0)
        return std::string(evaluation.mateIn > 0 ? "White" : "Black") + " wins in " +
               std::to_string(std::abs(evaluation.mateIn));
    // Tenths of a pawn, rounded half away from zero.
    const int tenths = (std::abs(evaluation.centipawns) + 5) / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%s%d.%d", tenths == 0 ? "" : evaluation.centipawns < 0 ? "-" : "+",
                  tenths / 10, tenths % 10);
    return text;
}
