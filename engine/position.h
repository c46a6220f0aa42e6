// The search's own copy of a position: the cells, sets of squares by side and by piece code,
// and the material and survivor counts kept up to date move by move, so that the end of the
// game and the material after a move are known without scanning the board.
#pragma once

#include <cassert>

#include "engine/bitboard.h"
#include "engine/board.h"
#include "engine/search.h"

namespace fast {

constexpr int PawnStep(int side) { return side == 1 ? 1 : -1; }
constexpr int PawnStartRank(int side) { return side == 1 ? 1 : 6; }
/// The rank from which a pawn's step or capture promotes it.
constexpr int PrePromotionRank(int side) { return side == 1 ? 6 : 1; }

// By piece code: the far rank of a pawn, where it becomes a queen; nothing for other codes.
struct PromotionTable {
    Bitboard squares[27] = {};
    constexpr PromotionTable() {
        squares[Side1 * 10 + Pawn] = RankMask(7);
        squares[Side2 * 10 + Pawn] = RankMask(0);
    }
};
inline constexpr PromotionTable Promotions{};

struct Undo {
    std::uint8_t from, to;
    PieceCode moved, captured;
};

struct Position {
    PieceCode cell[64];
    Bitboard bySide[3];  ///< [1] and [2]; [0] stays empty
    Bitboard byCode[27]; ///< by piece code, 11..16 and 21..26
    int material[3];     ///< the sum of the values of each side's pieces
    int kings[3];        ///< kings of each side
    int pieces[3];       ///< pieces of each side
    int value[27];       ///< the value of each piece code
    int kingVariant;     ///< 1 under KingMustDie (any non-zero variant), 0 under AllMustDie

    /// Copies the board and counts its material with `values` (indexed by PieceKind).
    void Load(const Board& board, const int values[7], int variant);

    Bitboard Occupied() const { return bySide[1] | bySide[2]; }

    /// What DetectGameEnd would leave: 1 if side 1 has lost its king (or all its pieces),
    /// else 2 if side 2 has, else 0.
    int Winner() const { return WinnerOf(Survivors(1), Survivors(2)); }

    /// Evaluate(board, side): the other side's material minus this side's.
    int Score(int side) const { return material[3 - side] - material[side]; }

    /// The pre-score of the side to move's move from `from` to `to` without making it: what
    /// making it, DetectGameEnd and Evaluate(side) would give. Only a capture removes a
    /// piece, so only a capture can change the winner; only a promotion changes the mover's
    /// material.
    int PreScore(int side, int from, int to) const {
        const int moved = cell[from];
        return ScoreAfter(side, cell[to], value[Promoted(moved, to)] - value[moved]);
    }

    /// The same for a move of `side` that captures `captured` (0 for none) and changes the
    /// mover's own material by `gain` (a promotion); `otherGain` is a change of the other
    /// side's material not yet made on the position.
    int ScoreAfter(int side, int captured, int gain, int otherGain = 0) const {
        const int other = 3 - side;
        int alive[3] = {0, Survivors(1), Survivors(2)};
        if (captured != 0) alive[other] -= kingVariant ? KindOf(captured) == King : 1;
        const int winner = WinnerOf(alive[1], alive[2]);
        if (winner != 0) return winner == side ? GameEndScore : -GameEndScore;
        return (material[other] + otherGain - value[captured]) - (material[side] + gain);
    }

    /// What a promotion adds to the material of `side`.
    int PromotionGain(int side) const { return value[side * 10 + Queen] - value[side * 10 + Pawn]; }

    /// Makes the move like ApplyMove and returns what Unmake needs to take it back.
    Undo Make(int from, int to) {
        const Undo u{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), cell[from],
                     cell[to]};
        const int placed = Promoted(u.moved, to);
        const int side = SideOf(u.moved);
        if (u.captured != 0) Remove(u.captured, to);
        cell[from] = 0;
        cell[to] = static_cast<PieceCode>(placed);
        bySide[side] ^= Bit(from) | Bit(to);
        byCode[u.moved] ^= Bit(from);
        byCode[placed] ^= Bit(to);
        material[side] += value[placed] - value[u.moved];
        return u;
    }

    void Unmake(const Undo& u) {
        const int placed = cell[u.to];
        const int side = SideOf(u.moved);
        material[side] -= value[placed] - value[u.moved];
        byCode[placed] ^= Bit(u.to);
        byCode[u.moved] ^= Bit(u.from);
        bySide[side] ^= Bit(u.from) | Bit(u.to);
        cell[u.from] = u.moved;
        cell[u.to] = 0;
        if (u.captured != 0) Put(u.captured, u.to);
    }

    /// The code that lands on `to`: a pawn reaching its far rank becomes a queen.
    static int Promoted(int code, int to) {
        // Worked out without a branch (whether a move promotes is as good as random), from a
        // table of the squares on which each code promotes.
        return code + (Queen - Pawn) * static_cast<int>(Promotions.squares[code] >> to & 1);
    }

  private:
    int Survivors(int side) const { return kingVariant ? kings[side] : pieces[side]; }
    static int WinnerOf(int alive1, int alive2) { return alive1 == 0 ? 1 : alive2 == 0 ? 2 : 0; }

    void Put(int code, int sq) {
        const int side = SideOf(code);
        cell[sq] = static_cast<PieceCode>(code);
        bySide[side] |= Bit(sq);
        byCode[code] |= Bit(sq);
        material[side] += value[code];
        ++pieces[side];
        if (KindOf(code) == King) ++kings[side];
    }
    void Remove(int code, int sq) {
        const int side = SideOf(code);
        bySide[side] &= ~Bit(sq);
        byCode[code] &= ~Bit(sq);
        material[side] -= value[code];
        --pieces[side];
        if (KindOf(code) == King) --kings[side];
    }
};

} // namespace fast
