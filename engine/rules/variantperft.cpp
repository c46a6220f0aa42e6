/*
 * Counts leaves depth first on one shared position, taking each move back before the next.
 */
#include "engine/rules/variantperft.h"

#include "engine/rules/variantgameend.h"
#include "engine/rules/variantmovegen.h"

std::uint64_t VariantPerft(VariantPosition* position, const Rules& rules, int depth) {
    if (depth <= 0) return 1;
    VariantMoveList moves;
    GenerateVariantMoves(*position, rules, &moves);
    // The last ply is counted without making its moves, so one that ends the game still counts 1.
    if (depth == 1) return static_cast<std::uint64_t>(moves.count);
    std::uint64_t leaves = 0;
    for (const VariantMove& m : moves) {
        const VariantUndo undo = MakeVariantMove(position, m);
        if (ExtinctionWinner(position->board, rules) == NoSide)
            leaves += VariantPerft(position, rules, depth - 1);
        UnmakeVariantMove(position, undo);
    }
    return leaves;
}
