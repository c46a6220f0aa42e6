// The moves of one side in the generator's order: pieces in board index order (the lowest
// bit of a side's set first), each piece's jumps, steps and rays in their fixed order, and
// along a ray the nearest square first. `add(move)` is called for each move.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "engine/rules/attacks.h"
#include "engine/rules/position.h"

namespace fast {

/// The most moves a side can have: MaxMovesPerPiece for each of its pieces.
constexpr int MaxListLength = MaxPiecesPerSide * MaxMovesPerPiece;

/// Room that AppendQuietMoves needs past the last move it keeps.
constexpr int QuietSpareRoom = 8;
static_assert(MaxListLength + QuietSpareRoom <= MoveListCapacity,
              "a list of MoveListCapacity entries has room for the spare writes");

// The captures along rays First..End-1 of a slider on sq, a ray at a time.
template <int First, int End, class Add>
void RayCaptures(Square sq, Bitboard occ, Bitboard enemy, Add&& add) {
    for (int k = First; k < End; ++k) {
        const Bitboard blockers = Geo.ray[k][sq] & occ;
        // The nearest piece as a set, empty when the ray is empty (no test on it: most
        // rays of a piece that may capture hold a piece, some do not).
        const Bitboard nearest =
            RayAscends(k) ? blockers & (0 - blockers) : Bit(Msb(blockers | 1)) & blockers;
        if (enemy & nearest) add(MoveOf(sq, Lsb(nearest)));
    }
}

/// The captures of the piece of side s on `sq`.
template <class Add> void ForEachPieceCapture(const Position& p, Side s, Square sq, Add&& add) {
    const int kind = KindOf(s, p.cell[sq]);
    const Bitboard enemy = p.bySide[Opponent(s)];
    // Most pieces have no enemy piece even on their empty-board lines: nothing to walk.
    const Bitboard reach = kind == Pawn ? Geo.pawnReach[s][sq] : Geo.reach[kind][sq];
    if (!(reach & enemy)) return;
    switch (kind) {
    case Pawn: {
        const int f = FileOf(sq), tr = RankOf(sq) + PawnStep(s);
        if (tr < 0 || tr > 7) break;
        if (f > 0 && (enemy & Bit(SquareAt(f - 1, tr)))) add(MoveOf(sq, SquareAt(f - 1, tr)));
        if (f < 7 && (enemy & Bit(SquareAt(f + 1, tr)))) add(MoveOf(sq, SquareAt(f + 1, tr)));
        break;
    }
    case Knight:
    case King: {
        const TargetList& t = kind == Knight ? Geo.knight[sq] : Geo.king[sq];
        for (int k = 0; k < t.count; ++k)
            if (enemy & Bit(t.sq[k])) add(MoveOf(sq, t.sq[k]));
        break;
    }
    case Bishop:
        RayCaptures<FirstBishopRay, FirstRookRay>(sq, p.Occupied(), enemy, add);
        break;
    case Rook:
        RayCaptures<FirstRookRay, 8>(sq, p.Occupied(), enemy, add);
        break;
    case Queen:
        RayCaptures<0, 8>(sq, p.Occupied(), enemy, add);
        break;
    default:
        break;
    }
}

/// The non-capturing moves of the piece of side s on `sq`.
template <class Add> void ForEachPieceQuiet(const Position& p, Side s, Square sq, Add&& add) {
    const int kind = KindOf(s, p.cell[sq]);
    const Bitboard occ = p.Occupied();
    switch (kind) {
    case Pawn: {
        const int d = PawnStep(s), r = RankOf(sq);
        if (r + d < 0 || r + d > 7 || (occ & Bit(sq + d))) break;
        add(MoveOf(sq, sq + d));
        if (r == PawnStartRank(s) && !(occ & Bit(sq + 2 * d))) add(MoveOf(sq, sq + 2 * d));
        break;
    }
    case Knight:
    case King: {
        const TargetList& t = kind == Knight ? Geo.knight[sq] : Geo.king[sq];
        for (int k = 0; k < t.count; ++k)
            if (!(occ & Bit(t.sq[k]))) add(MoveOf(sq, t.sq[k]));
        break;
    }
    case Bishop:
    case Rook:
    case Queen: {
        const int first = kind == Rook ? FirstRookRay : FirstBishopRay;
        const int end = kind == Bishop ? FirstRookRay : 8;
        for (int k = first; k < end; ++k) {
            const Bitboard ray = Geo.ray[k][sq];
            const Bitboard blockers = ray & occ;
            Bitboard free = ray;
            if (blockers) {
                const Square nearest = RayAscends(k) ? Lsb(blockers) : Msb(blockers);
                free &= ~(Geo.ray[k][nearest] | Bit(nearest));
            }
            if (RayAscends(k))
                while (free)
                    add(MoveOf(sq, PopLsb(free)));
            else
                while (free)
                    add(MoveOf(sq, PopMsb(free)));
        }
        break;
    }
    default:
        break;
    }
}

// The quiet moves along rays First..End-1 of a slider on sq, appended at out[n]; returns
// the new count. The rays are a template argument so that their loop is unrolled. Each ray
// writes all eight entries of its table row and keeps those before its first piece.
template <int First, int End> int AppendRayMoves(Square sq, Bitboard occ, Move* out, int n) {
    for (int k = First; k < End; ++k) {
        const Bitboard blockers = Geo.ray[k][sq] & occ;
        // The empty squares of a ray are the ones before its first piece.
        const int free = blockers ? Geo.rayIndex[RayAscends(k) ? Lsb(blockers) : Msb(blockers)][sq]
                                  : Geo.rayLength[k][sq];
        std::memcpy(out + n, Geo.rayMoves[sq][k], sizeof Geo.rayMoves[sq][k]);
        n += free;
    }
    return n;
}

/// The side's non-capturing moves from out[0] on, in the generator's order; returns their
/// number. Branch-free where the generator tests square by square: every candidate target is
/// written and only the empty ones are kept, so up to QuietSpareRoom entries past the last
/// move are written too. The side is a constant, so that its pawns' step is one too.
// Inlined into each caller even where the compiler would rather call it: the call costs the
// bench about 1.5%.
template <Side Us, std::size_t N>
[[gnu::always_inline]] inline int AppendQuietMoves(const Position& p, Move (&out)[N]) {
    constexpr Side s = Us;
    static_assert(N >= MaxListLength + QuietSpareRoom, "room for every move and the spare writes");
    const Bitboard occ = p.Occupied();
    int n = 0;
    for (Bitboard own = p.bySide[s]; own;) {
        // This piece's moves and the spare writes after them; Load holds a side to
        // MaxPiecesPerSide pieces.
        assert(n + MaxMovesPerPiece + QuietSpareRoom <= static_cast<int>(N));
        const Square sq = PopLsb(own);
        const int kind = KindOf(s, p.cell[sq]);
        switch (kind) {
        case Pawn: {
            const int d = PawnStep(s), r = RankOf(sq);
            if (r + d < 0 || r + d > 7 || (occ & Bit(sq + d))) break;
            out[n++] = MoveOf(sq, sq + d);
            const Square twoAhead = static_cast<Square>((sq + 2 * d) & 63);
            out[n] = MoveOf(sq, twoAhead);
            n += int{r == PawnStartRank(s)} & int{!(occ & Bit(twoAhead))};
            break;
        }
        case Knight:
        case King: {
            const TargetList& t = kind == Knight ? Geo.knight[sq] : Geo.king[sq];
            for (int k = 0; k < t.count; ++k) {
                out[n] = MoveOf(sq, t.sq[k]);
                n += static_cast<int>(~occ >> t.sq[k] & 1);
            }
            break;
        }
        case Bishop:
            n = AppendRayMoves<FirstBishopRay, FirstRookRay>(sq, occ, out, n);
            break;
        case Rook:
            n = AppendRayMoves<FirstRookRay, 8>(sq, occ, out, n);
            break;
        case Queen:
            n = AppendRayMoves<0, 8>(sq, occ, out, n);
            break;
        default:
            break;
        }
    }
    return n;
}

/// The pieces of side s that have an enemy piece on one of their lines or steps, blocked or
/// not: the only ones that may capture. Found kind by kind, which keeps most nodes from
/// looking at each piece in turn.
inline Bitboard CaptureCandidates(const Position& p, Side s) {
    const Bitboard enemy = p.bySide[Opponent(s)];
    const int d = PawnStep(s);
    // A pawn attacks an enemy piece if it stands one capture step behind it.
    Bitboard candidates = PawnsOf(p, s) & (Shift(enemy, {1, -d}) | Shift(enemy, {-1, -d}));
    for (PieceKind kind : {Knight, King})
        for (Bitboard b = PiecesOf(p, s, kind); b;) {
            const Square sq = PopLsb(b);
            if (Geo.reach[kind][sq] & enemy) candidates |= Bit(sq);
        }
    // A slider only if nothing stands between it and one of the enemy pieces on its lines.
    const Bitboard occ = p.Occupied();
    for (PieceKind kind : {Bishop, Rook, Queen})
        for (Bitboard b = PiecesOf(p, s, kind); b;) {
            const Square sq = PopLsb(b);
            for (Bitboard targets = Geo.reach[kind][sq] & enemy; targets;) {
                const Square t = PopLsb(targets);
                const int k = Geo.rayTo[sq][t];
                if (!((Geo.ray[k][sq] ^ Geo.ray[k][t] ^ Bit(t)) & occ)) {
                    candidates |= Bit(sq);
                    break;
                }
            }
        }
    return candidates;
}

template <class Add> void ForEachCapture(const Position& p, Side s, Add&& add) {
    // Pieces in board order, as the scan would find them; the others have no capture.
    for (Bitboard own = CaptureCandidates(p, s); own;)
        ForEachPieceCapture(p, s, PopLsb(own), add);
}

template <class Add> void ForEachQuiet(const Position& p, Side s, Add&& add) {
    for (Bitboard own = p.bySide[s]; own;)
        ForEachPieceQuiet(p, s, PopLsb(own), add);
}

/// The side's moves from out[0] on: all its captures if it has any, else all its ordinary
/// moves. Returns their number.
inline int ListMoves(const Position& p, Side s, Move* out) {
    int n = 0;
    auto add = [&](Move m) { out[n++] = m; };
    ForEachCapture(p, s, add);
    if (n == 0) ForEachQuiet(p, s, add);
    return n;
}

} // namespace fast
