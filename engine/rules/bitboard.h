// Sets of squares as 64-bit words, bit i = board index i = file * 8 + rank, and the fixed
// geometry of the pieces' steps and rays. Walking a set from its lowest bit upwards visits
// squares in exactly the order of the board scans (files outside, ranks inside).
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <initializer_list>

#include "engine/rules/types.h"

namespace fast {

using Bitboard = std::uint64_t;

constexpr Bitboard Bit(Square sq) { return Bitboard{1} << sq; }
constexpr Bitboard RankMask(int rank) { return Bitboard{0x0101010101010101} << rank; }

/// The lowest and the highest square of a set that is not empty.
inline Square Lsb(Bitboard b) {
    assert(b != 0);
    return static_cast<Square>(std::countr_zero(b));
}
inline Square Msb(Bitboard b) {
    assert(b != 0);
    return static_cast<Square>(63 - std::countl_zero(b));
}
inline Square PopLsb(Bitboard& b) {
    const Square sq = Lsb(b);
    b &= b - 1;
    return sq;
}
inline Square PopMsb(Bitboard& b) {
    const Square sq = Msb(b);
    b ^= Bit(sq);
    return sq;
}
// Without a popcount instruction in the target, std::popcount becomes a library call,
// which costs more than these few inline steps.
inline int Count(Bitboard b) {
#if defined(__POPCNT__)
    return std::popcount(b);
#else
    b = b - ((b >> 1) & 0x5555555555555555);
    b = (b & 0x3333333333333333) + ((b >> 2) & 0x3333333333333333);
    b = (b + (b >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<int>((b * 0x0101010101010101) >> 56);
#endif
}

struct Step {
    int df, dr;
    constexpr int Offset() const { return df * 8 + dr; }
};

constexpr Step KnightJumps[8] = {{1, 2},  {1, -2},  {-1, 2}, {-1, -2},
                                 {-2, 1}, {-2, -1}, {2, 1},  {2, -1}};
constexpr Step KingSteps[8] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0},
                               {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
// The queen's rays are the bishop's four followed by the rook's four.
constexpr Step QueenRays[8] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1},
                               {1, 0}, {-1, 0}, {0, 1},  {0, -1}};
constexpr int FirstBishopRay = 0, FirstRookRay = 4;

// Moves every square of `b` by one step. Leaving the board over a file edge shifts the bit
// out of the word; leaving it over a rank edge lands on the wrong rank of the next file,
// which the mask of the ranks a step of this rank offset can reach removes.
constexpr Bitboard RanksReachedBy(int dr) {
    Bitboard m = 0;
    for (int r = 0; r < 8; ++r)
        if (r - dr >= 0 && r - dr < 8) m |= RankMask(r);
    return m;
}
// A table, so that a step known only at run time costs a load rather than a loop.
inline constexpr Bitboard RankReach[3] = {RanksReachedBy(-1), RanksReachedBy(0), RanksReachedBy(1)};
constexpr Bitboard ReachableRanks(int dr) { return RankReach[dr + 1]; }
constexpr Bitboard Shift(Bitboard b, Step s) {
    const int o = s.Offset();
    return (o > 0 ? b << o : b >> -o) & ReachableRanks(s.dr);
}

// Every square that sliders in `from` reach along direction `s` over empty squares, plus
// the first occupied square of each ray (a parallel flood fill: 1, 2, then 4 steps at once).
constexpr Bitboard SlideTargets(Bitboard from, Bitboard empty, Step s) {
    const int o = s.Offset();
    auto shift = [o](Bitboard b, int n) { return o > 0 ? b << (o * n) : b >> (-o * n); };
    Bitboard pass = empty & ReachableRanks(s.dr);
    from |= pass & shift(from, 1);
    pass &= shift(pass, 1);
    from |= pass & shift(from, 2);
    pass &= shift(pass, 2);
    from |= pass & shift(from, 4);
    return Shift(from, s);
}

// Per-square tables, in the order in which each piece's moves are listed.
struct TargetList {
    int count;
    Square sq[8];
};

struct Geometry {
    TargetList knight[64];
    TargetList king[64];
    Bitboard knightSet[64];
    Bitboard kingSet[64];
    Bitboard ray[8][64]; // the squares of ray k from a square outwards, the square excluded
    std::uint8_t rayLength[8][64]; // how many squares ray k has
    Move rayMoves[64][8][8];       // [sq][k]: the moves from sq along ray k, nearest first
    // [t][sq]: for t on a ray from sq, how many squares lie between them
    std::uint8_t rayIndex[64][64];
    std::uint8_t rayTo[64][64]; // [sq][t]: the ray from sq that t lies on
    Bitboard reach[7][64];      // by kind: every square a piece could capture on, on an empty board
    Bitboard pawnReach[3][64];  // by side: the two squares a pawn could capture on
};

constexpr Geometry MakeGeometry() {
    Geometry g{};
    for (int i = 0; i < 64; ++i) {
        const Square sq = static_cast<Square>(i);
        const int f = FileOf(sq), r = RankOf(sq);
        auto onBoard = [](int tf, int tr) { return tf >= 0 && tf < 8 && tr >= 0 && tr < 8; };
        for (const Step& s : KnightJumps)
            if (onBoard(f + s.df, r + s.dr)) {
                const Square t = SquareAt(f + s.df, r + s.dr);
                g.knight[sq].sq[g.knight[sq].count++] = t;
                g.knightSet[sq] |= Bit(t);
            }
        for (const Step& s : KingSteps)
            if (onBoard(f + s.df, r + s.dr)) {
                const Square t = SquareAt(f + s.df, r + s.dr);
                g.king[sq].sq[g.king[sq].count++] = t;
                g.kingSet[sq] |= Bit(t);
            }
        for (int k = 0; k < 8; ++k)
            for (int tf = f + QueenRays[k].df, tr = r + QueenRays[k].dr; onBoard(tf, tr);
                 tf += QueenRays[k].df, tr += QueenRays[k].dr) {
                const Square t = SquareAt(tf, tr);
                g.ray[k][sq] |= Bit(t);
                g.rayMoves[sq][k][g.rayLength[k][sq]] = MoveOf(sq, t);
                g.rayIndex[t][sq] = g.rayLength[k][sq]++;
                g.rayTo[sq][t] = static_cast<std::uint8_t>(k);
            }
        g.reach[Knight][sq] = g.knightSet[sq];
        g.reach[King][sq] = g.kingSet[sq];
        for (int k = 0; k < 8; ++k) {
            g.reach[k < FirstRookRay ? Bishop : Rook][sq] |= g.ray[k][sq];
            g.reach[Queen][sq] |= g.ray[k][sq];
        }
        for (const Side side : {Side1, Side2}) {
            const int tr = r + (side == Side1 ? 1 : -1);
            for (int df = -1; df <= 1; df += 2)
                if (onBoard(f + df, tr)) g.pawnReach[side][sq] |= Bit(SquareAt(f + df, tr));
        }
    }
    return g;
}

inline constexpr Geometry Geo = MakeGeometry();

// Along a ray with a positive index step the nearest square is the lowest bit.
constexpr bool RayAscends(int k) { return QueenRays[k].Offset() > 0; }

} // namespace fast
