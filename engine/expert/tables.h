// Square sets and the constant tables of the Expert board: attacks, rays and hash keys, all
// computed at compile time, so they are read-only data shared safely by every searcher.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace expert {

/// A set of squares; square s = file * 8 + rank, the index of the engine's Board.
using Bitboard = std::uint64_t;

constexpr Bitboard Bit(int sq) { return Bitboard{1} << sq; }
constexpr int FileOf(int sq) { return sq >> 3; }
constexpr int RankOf(int sq) { return sq & 7; }
constexpr int SquareAt(int file, int rank) { return file * 8 + rank; }

/// Pops the lowest square of a non-empty set.
inline int PopLowest(Bitboard& b) {
    const int sq = std::countr_zero(b);
    b &= b - 1;
    return sq;
}

namespace tables {

struct Step {
    int df, dr;
};
constexpr std::array<Step, 8> KnightSteps{
    {{1, 2}, {1, -2}, {-1, 2}, {-1, -2}, {-2, 1}, {-2, -1}, {2, 1}, {2, -1}}};
constexpr std::array<Step, 8> KingSteps{
    {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};
// The first four are the bishop's rays, the last four the rook's.
constexpr std::array<Step, 8> RayDirs{
    {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

constexpr bool Inside(int f, int r) { return f >= 0 && f < 8 && r >= 0 && r < 8; }

constexpr std::array<Bitboard, 64> Leaper(const std::array<Step, 8>& steps) {
    std::array<Bitboard, 64> t{};
    for (int sq = 0; sq < 64; ++sq)
        for (const Step& s : steps)
            if (Inside(FileOf(sq) + s.df, RankOf(sq) + s.dr))
                t[sq] |= Bit(SquareAt(FileOf(sq) + s.df, RankOf(sq) + s.dr));
    return t;
}

// [side - 1][sq]: the squares a pawn of that side captures on; side 1 moves up the ranks.
constexpr std::array<std::array<Bitboard, 64>, 2> PawnCaptureTable() {
    std::array<std::array<Bitboard, 64>, 2> t{};
    for (int side = 0; side < 2; ++side)
        for (int sq = 0; sq < 64; ++sq) {
            const int r = RankOf(sq) + (side == 0 ? 1 : -1);
            for (int df : {-1, 1})
                if (Inside(FileOf(sq) + df, r)) t[side][sq] |= Bit(SquareAt(FileOf(sq) + df, r));
        }
    return t;
}

// [dir][sq]: every square along the ray, the piece's own square left out.
constexpr std::array<std::array<Bitboard, 64>, 8> RayTable() {
    std::array<std::array<Bitboard, 64>, 8> t{};
    for (int d = 0; d < 8; ++d)
        for (int sq = 0; sq < 64; ++sq)
            for (int f = FileOf(sq) + RayDirs[d].df, r = RankOf(sq) + RayDirs[d].dr; Inside(f, r);
                 f += RayDirs[d].df, r += RayDirs[d].dr)
                t[d][sq] |= Bit(SquareAt(f, r));
    return t;
}

constexpr std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// [side - 1][kind][sq], kind 1..6; entry [0][0][0] is the side-2-to-move key.
constexpr std::array<std::array<std::array<std::uint64_t, 64>, 7>, 2> ZobristTable() {
    std::array<std::array<std::array<std::uint64_t, 64>, 7>, 2> t{};
    std::uint64_t state = 0x4E756C6C6D617465ull;
    for (auto& side : t)
        for (auto& kind : side)
            for (auto& key : kind)
                key = SplitMix(state);
    return t;
}

} // namespace tables

inline constexpr auto KnightAttacks = tables::Leaper(tables::KnightSteps);
inline constexpr auto KingAttacks = tables::Leaper(tables::KingSteps);
inline constexpr auto PawnCaptures = tables::PawnCaptureTable();
inline constexpr auto Rays = tables::RayTable();
inline constexpr auto Zobrist = tables::ZobristTable();

/// The squares a slider on `sq` reaches along rays [first, last) with `occupied` blocking: each
/// ray ends on its first occupied square, which is included.
inline Bitboard SliderAttacks(int sq, Bitboard occupied, int first, int last) {
    Bitboard a = 0;
    for (int d = first; d < last; ++d) {
        Bitboard ray = Rays[d][sq];
        const Bitboard blockers = ray & occupied;
        if (blockers) {
            // Rays whose squares grow in index meet their nearest blocker at the lowest bit.
            const bool up = tables::RayDirs[d].df * 8 + tables::RayDirs[d].dr > 0;
            const int b = up ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
            ray &= ~Rays[d][b];
        }
        a |= ray;
    }
    return a;
}

inline Bitboard BishopAttacks(int sq, Bitboard occ) { return SliderAttacks(sq, occ, 0, 4); }
inline Bitboard RookAttacks(int sq, Bitboard occ) { return SliderAttacks(sq, occ, 4, 8); }
inline Bitboard QueenAttacks(int sq, Bitboard occ) { return SliderAttacks(sq, occ, 0, 8); }

} // namespace expert
