// The Expert search's own board: one square set per side and kind, a cell array for look-ups and
// an incremental hash. Same rules as the engine's generator: compulsory capture, promotion to a
// queen, no castling, no en passant; a side wins when its king (or every piece) is gone or when it
// has no move on its turn.
#pragma once

#include <cstdint>

#include "engine/rules/board.h"
#include "engine/expert/tables.h"

namespace expert {

/// A move inside the search: from-square in bits 0-5, to-square in bits 6-11; 0 is no move.
using Move = std::uint16_t;
constexpr Move NullMove = 0;
constexpr Move MakeSqMove(int from, int to) { return static_cast<Move>(from | (to << 6)); }
constexpr int FromSq(Move m) { return m & 63; }
constexpr int ToSq(Move m) { return (m >> 6) & 63; }

/// The move in the engine's encoding, and back.
PackedMove ToPacked(Move m);
Move FromPacked(PackedMove m);

/// Room for every move of one side (at most 16 pieces with 27 moves each).
constexpr int MaxMoves = 256 + 176;

struct MoveBuffer {
    Move moves[MaxMoves];
    int count = 0;
    bool captures = false; ///< every move in it is a capture (they are compulsory)
};

/// What Make needs to take a move back.
struct Undo {
    std::uint64_t key;
    std::int8_t moved;    ///< the piece code that left the from-square
    std::int8_t captured; ///< the code on the to-square before, 0 if it was empty
};

class Position {
  public:
    /// The position of `board` with `side` to move.
    Position(const Board& board, int side);

    /// The cells in the engine's encoding.
    Board ToBoard() const;

    int SideToMove() const { return stm_; }
    std::uint64_t Key() const { return key_; }
    int PieceAt(int sq) const { return cells_[sq]; }
    Bitboard Pieces(int side) const { return bb_[side][0]; }
    Bitboard Pieces(int side, int kind) const { return bb_[side][kind]; }
    Bitboard Occupied() const { return bb_[1][0] | bb_[2][0]; }

    /// 1 or 2 if that side has already won under `variant` (side 1 first, as the engine), else 0.
    int Winner(int variant) const;

    /// Every legal move of the side to move: all its captures if it has one, else its other moves.
    void Generate(MoveBuffer& out) const;
    /// The number of moves `side` would have if it were to move; `captures` says whether they are.
    int CountMoves(int side, bool* captures) const;
    /// The squares a piece of `side` on `sq` attacks (reaches with a capture if occupied by the
    /// other side).
    Bitboard AttacksFrom(int sq) const;
    /// Every square a piece of `side` attacks.
    Bitboard AttackedBy(int side) const;

    void Make(Move m, Undo& u);
    void Unmake(Move m, const Undo& u);

  private:
    void Put(int sq, int code);
    void Remove(int sq, int code);

    Bitboard bb_[3][7]{}; // [side][kind]; kind 0 is every piece of the side
    std::int8_t cells_[64]{};
    int stm_ = Side2;
    std::uint64_t key_ = 0;
};

} // namespace expert
