// The Expert search's board: the rules' Position (its cells, square sets and counts, made and
// taken back by its Make and Unmake), with the side to move and an incremental hash key. The
// moves come from the rules' generator, so they are the moves and the order of GenerateMoves.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/rules/board.h"
#include "engine/rules/generate.h"
#include "engine/rules/types.h"

namespace expert {

using fast::Bitboard;
using fast::FromPacked;
using fast::Move;
using fast::NullMove;
using fast::Square;
using fast::ToPacked;

/// The squares of a move: the rules' FromOf and ToOf.
constexpr Square FromSq(Move m) { return fast::FromOf(m); }
constexpr Square ToSq(Move m) { return fast::ToOf(m); }

/// Room for every move of one side and the generator's spare writes past the last one.
constexpr int MaxMoves = fast::MaxListLength + fast::QuietSpareRoom;

struct MoveBuffer {
    Move moves[MaxMoves];
    int count = 0;
    bool captures = false; ///< every move in it is a capture (they are compulsory)
};

/// What Make needs to take a move back.
struct Undo {
    fast::Undo move;
    std::uint64_t key;

    /// A capture or a pawn move: no later position repeats one from before it.
    bool Irreversible() const { return move.captured != 0 || KindOf(move.moved) == Pawn; }
};

class Position {
  public:
    /// The position of `board` with `side` to move. The board holds piece codes only, at most
    /// MaxPiecesPerSide of a side (CheckBoard).
    Position(const Board& board, int side);

    /// The cells in the engine's encoding.
    Board ToBoard() const;

    Side SideToMove() const { return stm_; }
    std::uint64_t Key() const { return key_; }
    int PieceAt(int sq) const { return p_.cell[sq]; }
    Bitboard Pieces(int side) const { return p_.bySide[side]; }
    Bitboard Pieces(int side, int kind) const { return p_.byCode[side * 10 + kind]; }
    /// The rules' view of the position, for their whole-side questions (attacks.h).
    const fast::Position& Rules() const { return p_; }

    /// 1 or 2 if that side has already won under `variant` (side 1 first, as the engine), else 0.
    int Winner(int variant) const {
        for (const Side s : {Side1, Side2})
            if ((variant != 0 ? p_.kings[s] : p_.pieces[s]) == 0) return s;
        return NoSide;
    }

    /// Every legal move of the side to move: all its captures if it has one, else its other
    /// moves, in the order of GenerateMoves.
    void Generate(MoveBuffer& out) const;
    /// The number of moves `side` would have if it were to move; `captures` says whether they are.
    int CountMoves(int side, bool* captures) const;
    /// Every square a piece of `side` attacks.
    Bitboard AttackedBy(int side) const;

    void Make(Move m, Undo& u);
    void Unmake(Move m, const Undo& u);
    /// Passes the move to the other side (the null move of the search), and takes it back.
    void MakeNull() {
        key_ ^= NullKey();
        stm_ = fast::Opponent(stm_);
    }
    void UnmakeNull() { MakeNull(); }

  private:
    static std::uint64_t NullKey();
    fast::Position p_;
    Side stm_ = Side2;
    std::uint64_t key_ = 0;
};

} // namespace expert
