// The online-rules search's board: a VariantPosition held as sets of squares, with its moves
// generated on them, made and taken back in place, and a hash key kept up to date that equals
// KeyOf of the same position (so that the game's earlier positions count for repetitions).
// Its moves are exactly GenerateVariantMoves's, in another order.
#pragma once

#include <cstdint>

#include "engine/rules/bitboard.h"
#include "engine/rules/rules.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantposition.h"

namespace expert {

using VBitboard = std::uint64_t;
/// The squares in a set (fast::Count: a library call where the target has no instruction).
inline int VCount(VBitboard b) { return fast::Count(b); }

/// A move in 16 bits: from and to squares (file * 8 + rank), the promotion kind, the special
/// kind. 0 is no move.
using VMove = std::uint32_t;
constexpr VMove NoVMove = 0;
constexpr int VFrom(VMove m) { return m & 63; }
constexpr int VTo(VMove m) { return (m >> 6) & 63; }
constexpr int VPromotion(VMove m) { return (m >> 12) & 7; }
constexpr MoveKind VKind(VMove m) { return static_cast<MoveKind>((m >> 15) & 3); }
constexpr VMove MakeVMove(int from, int to, int promotion = NoKind,
                          MoveKind kind = MoveKind::Normal) {
    return static_cast<VMove>(from | to << 6 | promotion << 12 | static_cast<int>(kind) << 15);
}

VariantMove ToVariantMove(VMove m);
VMove FromVariantMove(const VariantMove& m);

struct VMoveList {
    VMove moves[256];
    int count = 0;
    bool captures = false; ///< the list holds the side's compulsory captures only
};

class VariantBoard {
  public:
    VariantBoard(const VariantPosition& position, const Rules& rules);

    int SideToMove() const { return stm_; }
    std::uint64_t Key() const { return key_; }
    int HalfMoveClock() const { return halfMove_; }
    std::uint8_t Castling() const { return castling_; } ///< CastlingRight bits
    int At(int sq) const { return cell_[sq]; }
    VBitboard Pieces(int side) const { return bySide_[side]; }
    VBitboard Pieces(int side, int kind) const { return byCode_[side * 10 + kind]; }
    VBitboard Occupied() const { return bySide_[Side1] | bySide_[Side2]; }
    const Rules& GameRules() const { return rules_; }

    /// The side to move's moves under the rules (captures only when one is compulsory).
    void Generate(VMoveList* list) const;
    /// The squares `side` attacks with captures in mind (pawns diagonally forward).
    VBitboard Attacks(int side) const;
    /// Counts of a side's moves without listing them: its captures and its other moves
    /// (promotions once each, no castling or en passant).
    void CountMoves(int side, int* captures, int* quiets) const;
    bool IsCapture(VMove m) const { return VKind(m) == MoveKind::EnPassant || cell_[VTo(m)] != 0; }

    void Make(VMove m);
    void Unmake();

  private:
    void Put(int sq, int code);
    void Remove(int sq);
    VBitboard SliderAttacks(int sq, bool diagonal, bool straight) const;
    VBitboard PieceAttacks(int sq, int code) const;
    bool EnPassantReady(int epSq) const;

    struct Undo {
        VMove move;
        std::int8_t captured, capturedSq;
        std::uint8_t castling;
        std::int8_t enPassant;
        int halfMove;
        std::uint64_t key;
    };

    Rules rules_;
    std::int8_t cell_[64];
    VBitboard bySide_[3]{};
    VBitboard byCode_[27]{};
    int stm_ = Side2;
    std::uint8_t castling_ = 0;
    int enPassant_ = -1; ///< square, -1 for none; set only when a pawn can take there
    int halfMove_ = 0;
    std::uint64_t key_ = 0;
    Undo undo_[1024];
    int undoCount_ = 0;
};

} // namespace expert
