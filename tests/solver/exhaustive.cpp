/*
 * Brute-force game search and a seeded source of small positions to run it on. ShortestWin calls
 * WinsWithin with a growing horizon, and WinsWithin recurses over both sides' moves without a
 * table or pruning by score. SmallPositions keeps only undecided boards, so a search from one
 * starts with play still open.
 */
#include "tests/solver/exhaustive.h"

#include <random>

#include "engine/reference/movegen.h"
#include "engine/rules/gameend.h"
#include "engine/rules/settings.h"

bool WinsWithin(const Board& board, int side, int attacker, int variant, int plies) {
    const int verdict = VerdictOf(board, side, variant);
    // Tested before the horizon, so a game that ends exactly on the last ply still counts.
    if (verdict != NoSide) return verdict == attacker;
    if (plies == 0) return false;
    MoveList moves;
    Board copy = board;
    const int last = reference::GenerateMoves(&copy, moves, side);
    for (int k = 0; k <= last; ++k) {
        Board next = board;
        ApplyMove(&next, moves[k]);
        const bool wins = WinsWithin(next, OpponentOf(side), attacker, variant, plies - 1);
        if (side == attacker && wins) return true;
        if (side != attacker && !wins) return false;
    }
    // The attacker ran out of winning moves, or the defender found no move that escapes.
    return side != attacker;
}

int ShortestWin(const Board& board, int side, int attacker, int variant, int maxPlies) {
    // The horizon grows by one, so the first success is the minimum: failing at 0 to 3 and winning
    // at 4 gives 4.
    for (int plies = 0; plies <= maxPlies; ++plies)
        if (WinsWithin(board, side, attacker, variant, plies)) return plies;
    return -1;
}

std::vector<SmallPosition> SmallPositions(std::uint32_t first, int count) {
    std::vector<SmallPosition> out;
    for (std::uint32_t seed = first; static_cast<int>(out.size()) < count; ++seed) {
        // A fresh generator per seed lets one position be rebuilt without its predecessors.
        std::mt19937 random(seed);
        const int variant = seed % 2 ? KingMustDie : AllMustDie;
        Board board{};
        auto place = [&](int code) {
            for (;;) {
                const int file = static_cast<int>(random() % 8), rank = static_cast<int>(random() % 8);
                if (board.cell[file][rank] != 0) continue;
                if (KindOf(code) == Pawn && (rank == 0 || rank == 7)) continue;
                board.cell[file][rank] = static_cast<PieceCode>(code);
                return;
            }
        };
        for (const int side : {Side1, Side2})
            if (variant == KingMustDie || random() % 4 != 0) place(side * 10 + King);
        const int others = static_cast<int>(random() % 6);
        for (int k = 0; k < others; ++k)
            place((random() % 2 ? Side1 : Side2) * 10 + Pawn + static_cast<int>(random() % 5));
        const int side = random() % 2 ? Side1 : Side2;
        // A rejected seed is not replaced in place, so the seeds used can run past first + count -
        // 1.
        if (VerdictOf(board, side, variant) != NoSide) continue;
        out.push_back({"seed " + std::to_string(seed), board, side, variant});
    }
    return out;
}
