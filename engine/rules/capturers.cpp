#include "engine/rules/capturers.h"

#include "engine/rules/movegen.h"

std::vector<SquareRef> CapturingPieces(const Board& board, int side) {
    MoveList moves;
    const int last = GenerateMoves(&board, moves, side);
    std::vector<SquareRef> squares;
    // The list holds captures only or none at all, so its first move tells which.
    if (last < 0 ||
        SideOf(board.cell[MoveToFile(moves[0])][MoveToRank(moves[0])]) != OpponentOf(side))
        return squares;
    for (int i = 0; i <= last; ++i) {
        const SquareRef from = MakeSquare(MoveFromFile(moves[i]), MoveFromRank(moves[i]));
        // A piece's moves are listed together.
        if (squares.empty() || squares.back() != from) squares.push_back(from);
    }
    return squares;
}
