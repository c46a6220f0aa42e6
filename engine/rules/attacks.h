// Whole-side questions answered on sets of squares at once, without listing moves: which
// squares a side can capture on, whether it has quiet moves, how many moves it has. Each
// answer matches the generator's list; only the order of the moves is lost.
#pragma once

#include <type_traits>

#include "engine/rules/position.h"

namespace fast {

constexpr Step PawnCaptureSteps[3][2] = {{}, {{-1, 1}, {1, 1}}, {{-1, -1}, {1, -1}}};
constexpr Step PawnPushStep[3] = {{}, {0, 1}, {0, -1}};

inline Bitboard PiecesOf(const Position& p, Side s, PieceKind kind) {
    return p.byCode[CodeOf(s, kind)];
}
inline Bitboard PawnsOf(const Position& p, Side s) { return PiecesOf(p, s, Pawn); }
inline Bitboard DiagonalSliders(const Position& p, Side s) {
    return PiecesOf(p, s, Bishop) | PiecesOf(p, s, Queen);
}
inline Bitboard StraightSliders(const Position& p, Side s) {
    return PiecesOf(p, s, Rook) | PiecesOf(p, s, Queen);
}

/// The squares that a side's bishops, rooks and queens reach, the first piece of each ray included.
inline Bitboard SliderReach(const Position& p, Side s) {
    const Bitboard occ = p.Occupied(), empty = ~occ;
    const Bitboard diagonal = DiagonalSliders(p, s), straight = StraightSliders(p, s);
    // A lone slider of a kind walks its four rays; several are flooded together. Spelt out,
    // so that each direction's shifts and masks are constants.
    auto rays = [occ](Square sq, auto first) {
        Bitboard a = 0;
        for (int k = first; k < first + 4; ++k) {
            // Past the nearest piece, or past the corner from which this ray is empty.
            const Bitboard blockers = Geo.ray[k][sq] & occ;
            const Square stop =
                RayAscends(k) ? Lsb(blockers | Bit(SquareAt(7, 7))) : Msb(blockers | 1);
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
inline Bitboard StepAttacks(const Position& p, Side s) {
    Bitboard a = 0;
    for (Bitboard b = PiecesOf(p, s, Knight); b;)
        a |= Geo.knightSet[PopLsb(b)];
    for (Bitboard b = PiecesOf(p, s, King); b;)
        a |= Geo.kingSet[PopLsb(b)];
    return a;
}

/// The squares that a side's pieces other than its pawns attack.
inline Bitboard PieceAttacks(const Position& p, Side s) {
    return SliderReach(p, s) | StepAttacks(p, s);
}

inline Bitboard PawnAttacks(Bitboard pawns, Side s) {
    return Shift(pawns, PawnCaptureSteps[s][0]) | Shift(pawns, PawnCaptureSteps[s][1]);
}

/// Every square that a side attacks.
inline Bitboard AttacksOf(const Position& p, Side s) {
    return PieceAttacks(p, s) | PawnAttacks(PawnsOf(p, s), s);
}

/// Whether a pawn of side s steps onto a square of `squares` (a single step, or a double
/// step from its start rank), whatever stands in between.
inline bool PawnsStepOnto(const Position& p, Side s, Bitboard squares) {
    const Step back = {0, -PawnStep(s)};
    const Bitboard one = Shift(squares, back);
    return PawnsOf(p, s) & (one | (Shift(one, back) & RankMask(PawnStartRank(s))));
}

/// The pieces of side s that can capture on `sq`, which holds a piece of the other side.
inline Bitboard AttackersOf(const Position& p, Side s, Square sq) {
    Bitboard a = (PawnsOf(p, s) & Geo.pawnReach[Opponent(s)][sq]) |
                 (PiecesOf(p, s, Knight) & Geo.knightSet[sq]) |
                 (PiecesOf(p, s, King) & Geo.kingSet[sq]);
    // A slider on one of the square's lines captures there if nothing stands between.
    const Bitboard occ = p.Occupied();
    for (Bitboard b = (DiagonalSliders(p, s) & Geo.reach[Bishop][sq]) |
                      (StraightSliders(p, s) & Geo.reach[Rook][sq]);
         b;) {
        const Square from = PopLsb(b);
        const int k = Geo.rayTo[sq][from];
        if (!((Geo.ray[k][sq] ^ Geo.ray[k][from] ^ Bit(from)) & occ)) a |= Bit(from);
    }
    return a;
}

/// How many moves a side has, and whether they are captures (false when it has none).
struct MoveCount {
    int moves;
    bool captures;
};

/// GenerateMoves(side) + 1 and its kind, counted per direction: along one direction no two
/// pieces of a side reach the same square (the nearer one would block the other), so counting
/// the squares that a whole set reaches in one direction counts moves.
inline MoveCount CountMovesAndKind(const Position& p, Side s) {
    const Bitboard enemy = p.bySide[Opponent(s)], empty = ~p.Occupied();
    const Bitboard pawns = PawnsOf(p, s);
    const Bitboard knights = PiecesOf(p, s, Knight), kings = PiecesOf(p, s, King);
    const Bitboard diagonal = DiagonalSliders(p, s), straight = StraightSliders(p, s);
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
    const Bitboard pawnLeft = Shift(pawns, PawnCaptureSteps[s][0]);
    const Bitboard pawnRight = Shift(pawns, PawnCaptureSteps[s][1]);
    auto pieceMoves = [&](Bitboard targets) {
        int n = 0;
        for (Bitboard b = knights; b;)
            n += Count(Geo.knightSet[PopLsb(b)] & targets);
        for (Bitboard b = kings; b;)
            n += Count(Geo.kingSet[PopLsb(b)] & targets);
        for (const Bitboard t : slides)
            n += Count(t & targets);
        return n;
    };
    if ((pawnLeft | pawnRight | reached) & enemy)
        return {Count(pawnLeft & enemy) + Count(pawnRight & enemy) + pieceMoves(enemy), true};
    const Bitboard single = Shift(pawns, PawnPushStep[s]) & empty;
    const Bitboard fromStart = single & RankMask(PawnStartRank(s) + PawnStep(s));
    return {Count(single) + Count(Shift(fromStart, PawnPushStep[s]) & empty) + pieceMoves(empty),
            false};
}

/// GenerateMoves(side) + 1.
inline int CountMoves(const Position& p, Side s) { return CountMovesAndKind(p, s).moves; }

} // namespace fast
