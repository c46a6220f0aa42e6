#include "engine/rules/perft.h"

#include <cassert>

#include "engine/rules/attacks.h"
#include "engine/rules/generate.h"
#include "engine/rules/settings.h"

namespace {

using fast::Move;
using fast::Position;

std::uint64_t Count(Position& p, Side side, int depth) {
    // The last ply is only counted, never made: the count does not look at game ends.
    if (depth == 1) return static_cast<std::uint64_t>(fast::CountMoves(p, side));
    Move moves[MoveListCapacity];
    const int n = fast::ListMoves(p, side, moves);
    std::uint64_t leaves = 0;
    for (int k = 0; k < n; ++k) {
        const fast::Undo made = p.Make(moves[k]);
        // The game is over: at the last ply the move is counted above; before it, it has no
        // children and so adds no leaf.
        if (p.Winner() == 0) leaves += Count(p, fast::Opponent(side), depth - 1);
        p.Unmake(made);
    }
    return leaves;
}

} // namespace

std::uint64_t Perft(Board* board, int side, int depth, int variant) {
    if (depth <= 0) return 1;
    assert(side == Side1 || side == Side2);
    static constexpr int NoValues[7] = {}; // material plays no part in counting
    Position p;
    p.Load(*board, NoValues, variant);
    return Count(p, static_cast<Side>(side), depth);
}
