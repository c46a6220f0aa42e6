// The solver's position: the rules' Position with the side to move and a hash key kept move by
// move, its moves (captures when there are any, as the rules compel) and the game's verdict.
#pragma once

#include <cstdint>

#include "engine/rules/board.h"
#include "engine/rules/generate.h"
#include "engine/rules/position.h"
#include "engine/rules/types.h"

namespace solver {

using fast::Move;

/// Room for every move of one side.
constexpr int MaxMoves = fast::MaxListLength;

struct NodeUndo {
    fast::Undo move;
    std::uint64_t key;
};

class SolveNode {
  public:
    /// The position of `board` with `side` to move under `variant` (a RulesVariant). The board
    /// holds piece codes only, at most MaxPiecesPerSide of a side (CheckBoard).
    SolveNode(const Board& board, int side, int variant);

    Side ToMove() const { return stm_; }
    std::uint64_t Key() const { return key_; }
    /// The side that has already won (lost its king, or every piece), else NoSide.
    int Winner() const { return p_.Winner(); }
    /// The side to move's moves in the generator's order; their number.
    int List(Move* out) const { return fast::ListMoves(p_, stm_, out); }
    /// How many moves the side to move has.
    int CountMoves() const;
    /// Whether the move captures, or moves a pawn: no later position repeats an earlier one.
    bool Irreversible(Move m) const;

    /// The key after the move, without making it.
    std::uint64_t KeyAfter(Move m) const;

    void Make(Move m, NodeUndo& u);
    void Unmake(const NodeUndo& u);

  private:
    fast::Position p_;
    Side stm_;
    std::uint64_t key_ = 0;
};

/// The key of a board with `side` to move: equal to SolveNode(board, side, v).Key().
std::uint64_t KeyOf(const Board& board, int side);

} // namespace solver
