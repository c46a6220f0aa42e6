#include "engine/perft.h"

#include "engine/gameend.h"
#include "engine/movegen.h"
#include "engine/settings.h"

std::uint64_t Perft(Board* board, int side, int depth, int variant) {
    if (depth <= 0) return 1;
    MoveList moves;
    const int last = GenerateMoves(board, moves, side);
    if (depth == 1) return static_cast<std::uint64_t>(last + 1);
    std::uint64_t leaves = 0;
    for (int k = 0; k <= last; ++k) {
        const Board saved = *board;
        ApplyMove(board, moves[k]);
        DetectGameEnd(board, variant);
        // The game is over: at the last ply the move counted 1 above; before it, it has no
        // children and so adds no leaf.
        if (GetWinner() == 0) leaves += Perft(board, OpponentOf(side), depth - 1, variant);
        *board = saved;
    }
    return leaves;
}
