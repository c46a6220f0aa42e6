// The index of a position within its material's table. Pieces are placed in the material's
// order; a position and its images under the board's symmetries (all eight without pawns, the
// left-right mirror with them) share one index, that of the image whose list of squares comes
// first, with equal pieces sorted by square. The first piece then stands on one of 10 squares
// (24 for a pawn), pawns on the 48 squares of ranks 1 to 6, other pieces anywhere. Indices
// that decode to no such canonical position are left unused.
#pragma once

#include <cstdint>

#include "engine/tables/material.h"

namespace tables {

class Indexer {
  public:
    explicit Indexer(const Material& m);

    /// The number of indices, used or not.
    std::uint64_t Size() const { return size_; }

    /// The index of the position with the material's pieces on `squares` (file * 8 + rank, in
    /// the material's order). Pawns must stand on ranks 1 to 6, no two pieces on one square.
    std::uint64_t Encode(const int* squares) const;

    /// The squares of the canonical position of `index`; false for an unused index.
    bool Decode(std::uint64_t index, int* squares) const;

  private:
    // The canonical image of `squares`, sorted within each group of equal pieces.
    void Canonical(const int* squares, int* out) const;
    std::uint64_t IndexOf(const int* canonical) const;

    int count_ = 0;
    bool pawns_ = false;
    int symmetries_ = 1;
    int group_[MaxTablePieces] = {}; // the first piece of the group of equal pieces of each piece
    bool isPawn_[MaxTablePieces] = {};
    int leadSlot_[64] = {}; // where the first piece's square counts, -1 where it cannot stand
    int leadSquare_[64] = {};
    int leadCount_ = 0;
    std::uint64_t size_ = 0;
};

} // namespace tables
