#include "engine/rules/movegen.h"

#include "engine/rules/generate.h"
#include "engine/rules/settings.h"

namespace {

using fast::Move;
using fast::Position;

Position Load(const Board* board) {
    static constexpr int NoValues[7] = {}; // listing moves needs no material
    Position p;
    p.Load(*board, NoValues, KingMustDie);
    return p;
}

} // namespace

int GenerateMoves(const Board* board, PackedMove* list, int side) {
    if (side != Side1 && side != Side2) return -1; // no cell belongs to any other side
    const Position p = Load(board);
    Move moves[MoveListCapacity];
    const int count = fast::ListMoves(p, static_cast<Side>(side), moves);
    for (int k = 0; k < count; ++k)
        list[k] = fast::ToPacked(moves[k]);
    return count - 1;
}

void ListPieceTargets(const Board* board, int file, int rank, PackedMove* targets, int* count,
                      int side) {
    *count = 0;
    if (!OnBoard(file, rank) || board->cell[file][rank] == 0) return;
    const Position p = Load(board);
    const fast::Square sq = fast::SquareAt(file, rank);
    auto add = [&](Move m) { targets[(*count)++] = fast::ToPacked(m); };
    // The whole side's captures decide whether this piece may make an ordinary move.
    bool sideMustCapture = false;
    fast::ForEachCapture(p, static_cast<Side>(side), [&](Move) { sideMustCapture = true; });
    const Side owner = fast::OwnerOf(board->cell[file][rank]);
    fast::ForEachPieceCapture(p, owner, sq, add);
    if (!sideMustCapture) fast::ForEachPieceQuiet(p, owner, sq, add);
}

int IsPlayerMoveAllowed(const Board* board, int fromFile, int fromRank, int toFile, int toRank,
                        int side) {
    // The packed comparison alone would take a to-rank of 261 for rank 5.
    if (!OnBoard(fromFile, fromRank) || !OnBoard(toFile, toRank)) return 0;
    MoveList list;
    const int last = GenerateMoves(board, list, side);
    const PackedMove wanted = MakeMove(fromFile, fromRank, toFile, toRank);
    for (int k = 0; k <= last; ++k)
        if (list[k] == wanted) return 1;
    return 0;
}
