// The search's own copy of a position: the cells, sets of squares by side and by piece code,
// and the material and survivor counts kept up to date move by move, so that the end of the
// game and the material after a move are known without scanning the board.
#pragma once

#include <cassert>
#include <initializer_list>

#include "engine/rules/bitboard.h"
#include "engine/rules/board.h"
#include "engine/rules/scores.h"
#include "engine/rules/types.h"

namespace fast {

constexpr int PawnStep(Side s) { return s == Side1 ? 1 : -1; }
constexpr int PawnStartRank(Side s) { return s == Side1 ? 1 : 6; }
/// The rank from which a pawn's step or capture promotes it.
constexpr int PrePromotionRank(Side s) { return s == Side1 ? 6 : 1; }
/// The rank on which a pawn becomes a queen.
constexpr int PromotionRank(Side s) { return s == Side1 ? 7 : 0; }

// By piece code: the far rank of a pawn, where it becomes a queen; nothing for other codes.
struct PromotionTable {
    Bitboard squares[27] = {};
    constexpr PromotionTable() {
        for (const Side s : {Side1, Side2})
            squares[CodeOf(s, Pawn)] = RankMask(PromotionRank(s));
    }
};
inline constexpr PromotionTable Promotions{};

struct Undo {
    Square from, to;
    PieceCode moved, captured;
};

struct Position {
    PieceCode cell[64];
    Bitboard bySide[3];  ///< [Side1] and [Side2]; [0] stays empty
    Bitboard byCode[27]; ///< by piece code, 11..16 and 21..26
    int material[3];     ///< the sum of the values of each side's pieces
    int kings[3];        ///< kings of each side
    int pieces[3];       ///< pieces of each side
    int value[27];       ///< the value of each piece code
    int kingVariant;     ///< 1 under KingMustDie (any non-zero variant), 0 under AllMustDie

    /// Copies the board and counts its material with `values` (indexed by PieceKind). The
    /// board holds piece codes only, at most MaxPiecesPerSide of a side.
    void Load(const Board& board, const int values[7], int variant);

    Bitboard Occupied() const { return bySide[Side1] | bySide[Side2]; }

    /// What DetectGameEnd would leave: 1 if side 1 has lost its king (or all its pieces),
    /// else 2 if side 2 has, else 0.
    int Winner() const { return WinnerOf(Survivors(Side1), Survivors(Side2)); }

    /// Evaluate(board, side): the other side's material minus this side's.
    int Score(Side s) const { return material[Opponent(s)] - material[s]; }

    /// The pre-score of the side to move's move m without making it: what making it,
    /// DetectGameEnd and Evaluate(side) would give. Only a capture removes a piece, so only a
    /// capture can change the winner; only a promotion changes the mover's material.
    int PreScore(Side s, Move m) const {
        const int moved = cell[FromOf(m)];
        return ScoreAfter(s, cell[ToOf(m)], value[Promoted(moved, ToOf(m))] - value[moved]);
    }

    /// The same for a move of side s that captures `captured` (0 for none) and changes the
    /// mover's own material by `gain` (a promotion); `otherGain` is a change of the other
    /// side's material not yet made on the position.
    int ScoreAfter(Side s, int captured, int gain, int otherGain = 0) const {
        const Side other = Opponent(s);
        int alive[3] = {0, Survivors(Side1), Survivors(Side2)};
        if (captured != 0) alive[other] -= kingVariant ? KindOf(captured) == King : 1;
        const int winner = WinnerOf(alive[Side1], alive[Side2]);
        if (winner != 0) return winner == s ? GameEndScore : -GameEndScore;
        return (material[other] + otherGain - value[captured]) - (material[s] + gain);
    }

    /// What a promotion adds to the material of side s.
    int PromotionGain(Side s) const { return value[CodeOf(s, Queen)] - value[CodeOf(s, Pawn)]; }

    /// Makes the move like ApplyMove and returns what Unmake needs to take it back.
    Undo Make(Move m) {
        const Undo u{FromOf(m), ToOf(m), cell[FromOf(m)], cell[ToOf(m)]};
        assert(u.moved != 0 && (u.captured == 0 || OwnerOf(u.captured) != OwnerOf(u.moved)));
        const int placed = Promoted(u.moved, u.to);
        const Side s = OwnerOf(u.moved);
        if (u.captured != 0) Remove(u.captured, u.to);
        cell[u.from] = 0;
        cell[u.to] = static_cast<PieceCode>(placed);
        bySide[s] ^= Bit(u.from) | Bit(u.to);
        byCode[u.moved] ^= Bit(u.from);
        byCode[placed] ^= Bit(u.to);
        material[s] += value[placed] - value[u.moved];
        return u;
    }

    void Unmake(const Undo& u) {
        const int placed = cell[u.to];
        const Side s = OwnerOf(u.moved);
        material[s] -= value[placed] - value[u.moved];
        byCode[placed] ^= Bit(u.to);
        byCode[u.moved] ^= Bit(u.from);
        bySide[s] ^= Bit(u.from) | Bit(u.to);
        cell[u.from] = u.moved;
        cell[u.to] = 0;
        if (u.captured != 0) Put(u.captured, u.to);
    }

    /// The code that lands on `to`: a pawn reaching its far rank becomes a queen.
    static int Promoted(int code, Square to) {
        // Worked out without a branch (whether a move promotes is as good as random), from a
        // table of the squares on which each code promotes.
        return code + (Queen - Pawn) * static_cast<int>(Promotions.squares[code] >> to & 1);
    }

  private:
    int Survivors(Side s) const { return kingVariant ? kings[s] : pieces[s]; }
    static int WinnerOf(int alive1, int alive2) { return alive1 == 0 ? 1 : alive2 == 0 ? 2 : 0; }

    void Put(int code, Square sq) {
        const Side s = OwnerOf(code);
        cell[sq] = static_cast<PieceCode>(code);
        bySide[s] |= Bit(sq);
        byCode[code] |= Bit(sq);
        material[s] += value[code];
        ++pieces[s];
        if (KindOf(code) == King) ++kings[s];
    }
    void Remove(int code, Square sq) {
        const Side s = OwnerOf(code);
        bySide[s] &= ~Bit(sq);
        byCode[code] &= ~Bit(sq);
        material[s] -= value[code];
        --pieces[s];
        if (KindOf(code) == King) --kings[s];
    }
};

} // namespace fast
