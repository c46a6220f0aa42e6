// Move generation under any Rules: captures (en passant ones included) and, when a side need
// not capture, the other moves: pawn steps, promotions to each allowed piece, castling.
#pragma once

#include <cassert>

#include "engine/rules/rules.h"
#include "engine/rules/variantposition.h"

/// A side's moves. A side has at most 16 pieces and no piece more than 27 moves: a pawn has at
/// most 3 targets on its far rank, 5 pieces each; a king 8 steps and 2 castlings.
struct VariantMoveList {
    static constexpr int Capacity = MaxPiecesPerSide * MaxMovesPerPiece;
    VariantMove moves[Capacity];
    int count = 0;

    void Add(const VariantMove& m) {
        assert(count < Capacity);
        moves[count++] = m;
    }
    const VariantMove* begin() const { return moves; }
    const VariantMove* end() const { return moves + count; }
};

/// The moves of the side to move under `rules`: only its captures when it has one and captures
/// are compulsory, else all its moves.
void GenerateVariantMoves(const VariantPosition& position, const Rules& rules,
                          VariantMoveList* list);

/// Whether the side to move has a capture under `rules` (an en passant one included).
bool HasVariantCapture(const VariantPosition& position, const Rules& rules);
