// Positions for the Expert's tests: random games played with the engine's own generator, and
// boards with pieces scattered anywhere (pawns on any rank included).
#pragma once

#include <random>
#include <vector>

#include "engine/rules/board.h"
#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"

struct SidedBoard {
    Board board;
    int side;
};

/// Every position of `games` random games of up to `plies` plies (the start left out), until
/// the game is won; the same seed gives the same positions.
inline std::vector<SidedBoard> RandomGamePositions(unsigned seed, int games, int plies,
                                                   int variant) {
    std::mt19937 rng(seed);
    std::vector<SidedBoard> out;
    for (int g = 0; g < games; ++g) {
        Board b;
        SetStartPosition(&b);
        int side = g % 2 == 0 ? Side2 : Side1;
        for (int p = 0; p < plies; ++p) {
            MoveList list;
            const int last = GenerateMoves(&b, list, side);
            if (last < 0) break;
            ApplyMove(&b, list[std::uniform_int_distribution<int>(0, last)(rng)]);
            side = OpponentOf(side);
            out.push_back({b, side});
            if (WinnerOf(b, variant) != NoSide) break;
        }
    }
    return out;
}

/// Boards with a few pieces of each side on random squares, kings not guaranteed.
inline std::vector<SidedBoard> ScatteredBoards(unsigned seed, int count) {
    std::mt19937 rng(seed);
    std::vector<SidedBoard> out;
    for (int k = 0; k < count; ++k) {
        Board b{};
        const int pieces = std::uniform_int_distribution<int>(1, 14)(rng);
        for (int i = 0; i < pieces; ++i) {
            const int sq = std::uniform_int_distribution<int>(0, 63)(rng);
            const int side = std::uniform_int_distribution<int>(1, 2)(rng);
            const int kind = std::uniform_int_distribution<int>(1, 6)(rng);
            b.cell[sq / 8][sq % 8] = static_cast<PieceCode>(side * 10 + kind);
        }
        out.push_back({b, k % 2 == 0 ? Side1 : Side2});
    }
    return out;
}
