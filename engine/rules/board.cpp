/*
 * Fills a board with the starting array and plays packed moves on it in place, keeping no record
 * of a captured piece.
 */
#include "engine/rules/board.h"

void SetStartPosition(Board* board) {
    static constexpr PieceCode backRank[8] = {4, 2, 3, 5, 6, 3, 2, 4};
    for (auto& file : board->cell)
        for (auto& c : file)
            c = 0;
    for (int f = 0; f < 8; ++f) {
        // For f = 4 this gives 10 + 6 = 16, side 1's king; the same entry gives 26 on rank 7.
        board->cell[f][0] = static_cast<PieceCode>(10 + backRank[f]);
        board->cell[f][1] = 11;
        board->cell[f][6] = 21;
        board->cell[f][7] = static_cast<PieceCode>(20 + backRank[f]);
    }
}

void ApplyMove(Board* board, PackedMove move) {
    const int ff = MoveFromFile(move), fr = MoveFromRank(move);
    const int tf = MoveToFile(move), tr = MoveToRank(move);
    const PieceCode p = board->cell[ff][fr];
    board->cell[tf][tr] = p;
    board->cell[ff][fr] = 0;
    if (p == 21 && tr == 0) board->cell[tf][tr] = 25;
    if (board->cell[tf][tr] == 11 && tr == 7) board->cell[tf][tr] = 15;
}
