#include "engine/reference/movegen.h"

#include "engine/rules/settings.h"

namespace reference {

namespace {

// The same steps in the same order as the fast engine's tables (engine/bitboard.h), kept twice
// on purpose: the order decides the order of the lists, and so the computer's choice among
// equal moves. Written here again, a change to either table shows up as a difference in the
// differential tests instead of moving both engines alike.
struct Step {
    int df, dr;
};

constexpr Step KnightJumps[8] = {{1, 2},  {1, -2},  {-1, 2}, {-1, -2},
                                 {-2, 1}, {-2, -1}, {2, 1},  {2, -1}};
constexpr Step KingSteps[8] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0},
                               {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
// The queen's rays are the bishop's four followed by the rook's four.
constexpr Step QueenRays[8] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1},
                               {1, 0}, {-1, 0}, {0, 1},  {0, -1}};
constexpr const Step* BishopRays = QueenRays;
constexpr const Step* RookRays = QueenRays + 4;

enum class Pass { Captures, Ordinary };

// Appends the moves of the piece on (f, r) for one pass; `last` is the running last index.
void AppendPieceMoves(const Board* b, int f, int r, Pass pass, PackedMove* list, int& last) {
    const int code = b->cell[f][r];
    const int other = OpponentOf(SideOf(code));
    const bool captures = pass == Pass::Captures;
    auto add = [&](int tf, int tr) { list[++last] = MakeMove(f, r, tf, tr); };
    // A jump or step is listed when its target holds the other side (captures) or is empty.
    auto single = [&](const Step* steps) {
        for (int k = 0; k < 8; ++k) {
            const int tf = f + steps[k].df, tr = r + steps[k].dr;
            if (!OnBoard(tf, tr)) continue;
            const int target = b->cell[tf][tr];
            if (captures ? SideOf(target) == other : target == 0) add(tf, tr);
        }
    };
    auto rays = [&](const Step* dirs, int n) {
        for (int k = 0; k < n; ++k) {
            for (int tf = f + dirs[k].df, tr = r + dirs[k].dr; OnBoard(tf, tr);
                 tf += dirs[k].df, tr += dirs[k].dr) {
                const int target = b->cell[tf][tr];
                if (target == 0) {
                    if (!captures) add(tf, tr);
                    continue;
                }
                if (captures && SideOf(target) == other) add(tf, tr);
                break;
            }
        }
    };

    switch (code) {
    case 11:
    case 21: {
        const int d = code == 11 ? 1 : -1;
        const int startRank = code == 11 ? 1 : 6;
        if (captures) {
            if (OnBoard(f - 1, r + d) && SideOf(b->cell[f - 1][r + d]) == other) add(f - 1, r + d);
            if (OnBoard(f + 1, r + d) && SideOf(b->cell[f + 1][r + d]) == other) add(f + 1, r + d);
        } else if (OnBoard(f, r + d) && b->cell[f][r + d] == 0) {
            add(f, r + d);
            if (r == startRank && b->cell[f][r + 2 * d] == 0) add(f, r + 2 * d);
        }
        break;
    }
    case 12:
    case 22:
        single(KnightJumps);
        break;
    case 13:
    case 23:
        rays(BishopRays, 4);
        break;
    case 14:
    case 24:
        rays(RookRays, 4);
        break;
    case 15:
    case 25:
        rays(QueenRays, 8);
        break;
    case 16:
    case 26:
        single(KingSteps);
        break;
    default:
        break;
    }
}

int GeneratePass(const Board* b, PackedMove* list, int side, Pass pass) {
    int last = -1;
    for (int f = 0; f < EngineSettings::BoardDimension; ++f)
        for (int r = 0; r < EngineSettings::BoardDimension; ++r)
            if (SideOf(b->cell[f][r]) == side) AppendPieceMoves(b, f, r, pass, list, last);
    return last;
}

} // namespace

int GenerateMoves(const Board* board, PackedMove* list, int side) {
    const int last = GeneratePass(board, list, side, Pass::Captures);
    if (last >= 0) return last;
    return GeneratePass(board, list, side, Pass::Ordinary);
}

void ListPieceTargets(const Board* board, int file, int rank, PackedMove* targets, int* count) {
    // The whole side's captures decide, so scan them first, using the targets as scratch.
    const bool sideMustCapture = GeneratePass(board, targets, Side2, Pass::Captures) >= 0;
    int last = -1;
    AppendPieceMoves(board, file, rank, Pass::Captures, targets, last);
    if (!sideMustCapture) AppendPieceMoves(board, file, rank, Pass::Ordinary, targets, last);
    *count = last + 1;
}

int IsPlayerMoveAllowed(const Board* board, int fromFile, int fromRank, int toFile, int toRank) {
    // The packed comparison alone would take a to-rank of 261 for rank 5.
    if (!OnBoard(fromFile, fromRank) || !OnBoard(toFile, toRank)) return 0;
    MoveList list;
    const int last = GenerateMoves(board, list, Side2);
    if (last == -1) return 0;
    const PackedMove wanted = MakeMove(fromFile, fromRank, toFile, toRank);
    for (int k = 0; k <= last; ++k)
        if (list[k] == wanted) return 1;
    return 0;
}

} // namespace reference
