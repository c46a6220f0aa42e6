// Whole-side questions answered on sets of squares at once, without listing moves: which
// squares a side can capture on, whether it has quiet moves, how many moves it has. Each
// answer matches the generator's list; only the order of the moves is lost.
#pragma once

#include <type_traits>

#include "engine/position.h"

namespace fast {

constexpr Step PawnCaptureSteps[3][2] = {{}, {{-1, 1}, {1, 1}}, {{-1, -1}, {1, -1}}};
constexpr Step PawnPushStep[3] = {{}, {0, 1}, {0, -1}};

inline Bitboard PawnsOf(const Position& p, int side) { return p.byCode[side * 10 + Pawn]; }
inline Bitboard DiagonalSliders(const Position& p, int side) {
    return p.byCode[side * 10 + Bishop] | p.byCode[side * 10 + Queen];
}
inline Bitboard StraightSliders(const Position& p, int side) {
    return p.byCode[side * 10 + Rook] | p.byCode[side * 10 + Queen];
}

/// The squares that a side's bishops, rooks and queens reach, the first piece of each ray included.
inline Bitboard SliderReach(const Position& p, int side) {
    const Bitboard occ = p.Occupied(), empty = ~occ;
    const Bitboard diagonal = DiagonalSliders(p, side), straight = StraightSliders(p, side);
    // A lone slider of a kind walks its four rays; several are flooded together. Spelt out,
    // so that each direction's shifts and masks are constants.
    auto rays = [occ](int sq, auto first) {
        Bitboard a = 0;
        for (int k = first; k < first + 4; ++k) {
            // Past the nearest piece, or past the corner from which this ray is empty.
            const Bitboard blockers = Geo.ray[k][sq] & occ;
            const int stop = RayAscends(k) ? Lsb(blockers | Bit(63)) : Msb(blockers | 1);
            a |= Geo.ray[k][sq] & ~Geo.ray[k][stop];
        }
        return a;
    };
    Bitboard a = 0;
    if (diagonal & (diagonal - 1))
        a |= SlideTargets(diagonal, empty, QueenRays[0]) |
             SlideTargets(diagonal, empty, QueenRays[1]) |
             SlideTargets(diagonal, empty, QueenRays[2]) |
             SlideTargets(diagonal, empty, QueenRays[3]);
    else if (diagonal)
        a |= rays(Lsb(diagonal), std::integral_constant<int, FirstBishopRay>{});
    if (straight & (straight - 1))
        a |= SlideTargets(straight, empty, QueenRays[4]) |
             SlideTargets(straight, empty, QueenRays[5]) |
             SlideTargets(straight, empty, QueenRays[6]) |
             SlideTargets(straight, empty, QueenRays[7]);
    else if (straight)
        a |= rays(Lsb(straight), std::integral_constant<int, FirstRookRay>{});
    return a;
}

/// The squares that a side's knights and kings reach, whatever stands there.
inline Bitboard StepAttacks(const Position& p, int side) {
    Bitboard a = 0;
    for (Bitboard b = p.byCode[side * 10 + Knight]; b;)
        a |= Geo.knightSet[PopLsb(b)];
    for (Bitboard b = p.byCode[side * 10 + King]; b;)
        a |= Geo.kingSet[PopLsb(b)];
    return a;
}

/// The squares that a side's pieces other than its pawns attack.
inline Bitboard PieceAttacks(const Position& p, int side) {
    return SliderReach(p, side) | StepAttacks(p, side);
}

inline Bitboard PawnAttacks(Bitboard pawns, int side) {
    return Shift(pawns, PawnCaptureSteps[side][0]) | Shift(pawns, PawnCaptureSteps[side][1]);
}

/// Every square that a side attacks.
inline Bitboard AttacksOf(const Position& p, int side) {
    return PieceAttacks(p, side) | PawnAttacks(PawnsOf(p, side), side);
}

/// Whether a pawn of `side` steps onto a square of `squares` (a single step, or a double
/// step from its start rank), whatever stands in between.
inline bool PawnsStepOnto(const Position& p, int side, Bitboard squares) {
    const Step back = {0, -PawnStep(side)};
    const Bitboard one = Shift(squares, back);
    return PawnsOf(p, side) & (one | (Shift(one, back) & RankMask(PawnStartRank(side))));
}

/// The pieces of `side` that can capture on `sq`, which holds a piece of the other side.
inline Bitboard AttackersOf(const Position& p, int side, int sq) {
    Bitboard a = (PawnsOf(p, side) & Geo.pawnReach[3 - side][sq]) |
                 (p.byCode[side * 10 + Knight] & Geo.knightSet[sq]) |
                 (p.byCode[side * 10 + King] & Geo.kingSet[sq]);
    // A slider on one of the square's lines captures there if nothing stands between.
    const Bitboard occ = p.Occupied();
    for (Bitboard b = (DiagonalSliders(p, side) & Geo.reach[Bishop][sq]) |
                      (StraightSliders(p, side) & Geo.reach[Rook][sq]);
         b;) {
        const int from = PopLsb(b), k = Geo.rayTo[sq][from];
        if (!((Geo.ray[k][sq] ^ Geo.ray[k][from] ^ Bit(from)) & occ)) a |= Bit(from);
    }
    return a;
}

inline bool HasCapture(const Position& p, int side) {
    return ((PieceAttacks(p, side) | PawnAttacks(PawnsOf(p, side), side)) & p.bySide[3 - side]) !=
           0;
}

/// GenerateMoves(side) + 1, counted per direction: along one direction no two pieces of a
/// side reach the same square (the nearer one would block the other), so counting the
/// squares that a whole set reaches in one direction counts moves.
inline int CountMoves(const Position& p, int side) {
    const Bitboard enemy = p.bySide[3 - side], empty = ~p.Occupied();
    const Bitboard pawns = PawnsOf(p, side);
    const Bitboard knights = p.byCode[side * 10 + Knight], kings = p.byCode[side * 10 + King];
    const Bitboard diagonal = DiagonalSliders(p, side), straight = StraightSliders(p, side);
    Bitboard slides[8];
    Bitboard reached = 0;
    for (int k = 0; k < 8; ++k) {
        const Bitboard from = k < FirstRookRay ? diagonal : straight;
        slides[k] = from ? SlideTargets(from, empty, QueenRays[k]) : 0;
        reached |= slides[k];
    }
    for (Bitboard b = knights; b;)
        reached |= Geo.knightSet[PopLsb(b)];
    for (Bitboard b = kings; b;)
        reached |= Geo.kingSet[PopLsb(b)];
    const Bitboard pawnLeft = Shift(pawns, PawnCaptureSteps[side][0]);
    const Bitboard pawnRight = Shift(pawns, PawnCaptureSteps[side][1]);
    auto pieceMoves = [&](Bitboard targets) {
        int n = 0;
        for (Bitboard b = knights; b;)
            n += Count(Geo.knightSet[PopLsb(b)] & targets);
        for (Bitboard b = kings; b;)
            n += Count(Geo.kingSet[PopLsb(b)] & targets);
        for (const Bitboard s : slides)
            n += Count(s & targets);
        return n;
    };
    if ((pawnLeft | pawnRight | reached) & enemy)
        return Count(pawnLeft & enemy) + Count(pawnRight & enemy) + pieceMoves(enemy);
    const Bitboard single = Shift(pawns, PawnPushStep[side]) & empty;
    const Bitboard fromStart = single & RankMask(PawnStartRank(side) + PawnStep(side));
    return Count(single) + Count(Shift(fromStart, PawnPushStep[side]) & empty) + pieceMoves(empty);
}

} // namespace fast
