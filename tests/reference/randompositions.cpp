/*
 * Makes repeatable boards for tests that compare two implementations, either by random play from
 * the start or by filling cells at random. Each seed gets a generator of its own, so a case
 * depends on its seed alone and not on the cases before it. Seeds that yield nothing usable are
 * skipped, and the loops go on until `count` results are kept.
 */
#include "randompositions.h"

#include <cstdio>
#include <random>

#include "engine/rules/boardcheck.h"
#include "engine/reference/search.h"

std::vector<PlayedPosition> RandomPositions(std::uint32_t first, int count) {
    std::vector<PlayedPosition> out;
    for (std::uint32_t seed = first; static_cast<int>(out.size()) < count; ++seed) {
        std::mt19937 rng(seed);
        PlayedPosition p;
        p.variant = seed % 2 == 0 ? KingMustDie : AllMustDie;
        p.sideToMove = rng() % 2 == 0 ? Side2 : Side1;
        reference::SetStartPosition(&p.board);
        const int plies = 10 + static_cast<int>(rng() % 51);
        int played = 0;
        for (; played < plies; ++played) {
            MoveList moves;
            // The result is the index of the last move, negative for none: 19 means 20 moves, and
            // the draw below is rng() % 20. Leaving on a negative index also avoids a remainder by
            // zero.
            const int last = reference::GenerateMoves(&p.board, moves, p.sideToMove);
            if (last < 0) break;
            // Lets the ply that ends the game be taken back. The break skips both the side change
            // and ++played, so side and count still fit the restored board.
            const Board before = p.board;
            reference::ApplyMove(&p.board, moves[rng() % static_cast<unsigned>(last + 1)]);
            DetectGameEnd(&p.board, p.variant);
            if (GetWinner() != 0) {
                p.board = before;
                break;
            }
            p.sideToMove = OpponentOf(p.sideToMove);
        }
        // A root with one move is answered without a search: nothing to compare there.
        MoveList moves;
        if (reference::GenerateMoves(&p.board, moves, p.sideToMove) < 1) continue;
        p.name = "seed " + std::to_string(seed) + (p.variant ? " king" : " all") + " after " +
                 std::to_string(played) + " plies, side " + std::to_string(p.sideToMove) + " " +
                 BoardHex(p.board);
        out.push_back(p);
    }
    return out;
}

std::vector<NamedBoard> RandomValidBoards(std::uint32_t first, int count) {
    std::vector<NamedBoard> out;
    for (std::uint32_t seed = first; static_cast<int>(out.size()) < count; ++seed) {
        std::mt19937 rng(seed);
        Board b{};
        // One board in four is sparse, where games end within a few plies.
        const int most = rng() % 4 == 0 ? 4 : MaxPiecesPerSide;
        for (int side = Side1; side <= Side2; ++side)
            for (int n = static_cast<int>(rng() % (most + 1)); n > 0; --n) {
                // A square drawn twice keeps the later piece, so n is only an upper limit and
                // Side2 can replace pieces of Side1.
                const unsigned sq = rng() % 64;
                // Kings and pawns twice as often as the other kinds.
                const int kind =
                    rng() % 3 == 0 ? (rng() % 2 ? King : Pawn) : 1 + static_cast<int>(rng() % 6);
                b.cell[sq / 8][sq % 8] = static_cast<PieceCode>(side * 10 + kind);
            }
        if (CheckBoard(b)) continue; // the boards the search promises to be exact on
        out.push_back({"seed " + std::to_string(seed) + " " + BoardHex(b), b});
    }
    return out;
}

std::string BoardHex(const Board& board) {
    std::string hex;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            char two[3];
            // Side 2 with kind 3 is stored as 23 and prints as 17; the cast keeps each cell to two
            // digits.
            std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(board.cell[f][r]));
            hex += two;
        }
    return hex;
}
