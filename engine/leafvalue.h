// The result of a search node with no plies left below it, straight from the position.
#pragma once

#include "engine/position.h"

namespace fast {

/// What SearchMove(maximising, side, depth 0, any bound, not the root) returns. Such a node
/// scores every move and takes a plain maximum or minimum (no cut-off, and the order of the
/// moves does not matter), and each move's final score there is its pre-score seen from the
/// root side: +pre-score at a maximising node, -pre-score at a minimising one, game-ending
/// moves included. So the node returns the best pre-score, signed for the root side.
int LeafValue(const Position& p, bool maximising, int side);

/// The squares that the side at the leaves attacks, which decide its captures and quiet moves.
struct LeafAttacks {
    Bitboard pieces;         ///< by every piece but the pawns
    Bitboard plainPawns;     ///< by pawns that do not promote by capturing
    Bitboard promotingPawns; ///< by pawns that do
    Bitboard sliderReach;    ///< by the sliders: the only part that depends on occupancy
};
LeafAttacks LeafAttacksOf(const Position& p, int side);

/// LeafValue with the attacks given. A parent whose children are leaves works them out once:
/// a quiet move of the parent's side changes them only if its from- or to-square lies in
/// the other side's slider reach (a slider's reach depends on no other square), so for the
/// other quiet moves the parent's attacks are the child's.
int LeafValue(const Position& p, bool maximising, int side, const LeafAttacks& a);

/// LeafValue of the position after the other side's quiet move from `from` to `to`, worked
/// out on the position before it, with the attacks `a` of the position before it: for a move
/// that leaves the sliders' reach of `side` alone, so that they hold after it too.
int LeafValueAfter(const Position& p, int from, int to, bool maximising, int side, const LeafAttacks& a);

} // namespace fast
