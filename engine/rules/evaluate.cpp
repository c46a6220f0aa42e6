/*
 * Scores a position by summing material from a shared value table, which must be filled before
 * Evaluate is called.
 */
#include "engine/rules/evaluate.h"

#include "engine/rules/settings.h"

#include <cassert>

namespace {
int KingValue(int variant) { return variant != 0 ? 1000 : 20; }
} // namespace

void SetRulesVariant(int variant) {
    gEngineSettings.RulesVariant = variant;
    // Only the king's entry depends on the variant, so the others stay as they are.
    PieceValues[King] = KingValue(variant);
}

void ResetPieceValues() {
    PieceValues[NoKind] = 0;
    PieceValues[Pawn] = 10;
    PieceValues[Knight] = 29;
    PieceValues[Bishop] = 30;
    PieceValues[Rook] = 50;
    PieceValues[Queen] = 90;
    PieceValues[King] = KingValue(GetRulesVariant());
    SetWinner(0);
}

int Evaluate(const Board* board, int side) {
    int sum = 0;
    for (int f = 0; f < EngineSettings::BoardDimension; ++f)
        for (int r = 0; r < EngineSettings::BoardDimension; ++r) {
            const int code = board->cell[f][r];
            if (code == 0) continue;
            assert(KindOf(code) >= Pawn && KindOf(code) <= King);
            const int value = PieceValues[KindOf(code)];
            // With values 50 and 90, a side 1 rook against a side 2 queen scores 40 for side 1.
            sum += SideOf(code) == side ? -value : value;
        }
    return sum;
}
