#include "engine/reference/perft.h"

#include "engine/rules/gameend.h"
#include "engine/reference/movegen.h"
#include "engine/rules/settings.h"

namespace reference {

std::uint64_t Perft(Board* board, int side, int depth, int variant) {
    if (depth <= 0) return 1;
    MoveList moves;
    const int last = GenerateMoves(board, moves, side);
    if (depth == 1) return static_cast<std::uint64_t>(last + 1);
    std::uint64_t leaves = 0;
    for (int k = 0; k <= last; ++k) {
        const Board saved = *board;
        reference::ApplyMove(board, moves[k]);
        DetectGameEnd(board, variant);
        // The game is over: at the last ply the move counted 1 above; before it, it has no
        // children and so adds no leaf.
        if (GetWinner() == 0) leaves += Perft(board, OpponentOf(side), depth - 1, variant);
        *board = saved;
    }
    return leaves;
}

} // namespace reference
