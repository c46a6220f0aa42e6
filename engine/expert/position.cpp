#include "engine/expert/position.h"

#include <cassert>

namespace expert {

namespace {

constexpr std::uint64_t SideKey = Zobrist[0][0][0];

std::uint64_t PieceKey(int code, int sq) { return Zobrist[SideOf(code) - 1][KindOf(code)][sq]; }

// Pawns that may step once, twice, and where they land, for a side; side 1 moves up the ranks.
Bitboard PawnPushTargets(Bitboard pawns, Bitboard empty, int side) {
    constexpr Bitboard NotRank0 = ~0x0101010101010101ull;
    constexpr Bitboard NotRank7 = ~0x8080808080808080ull;
    if (side == Side1) {
        const Bitboard one = ((pawns & NotRank7) << 1) & empty;
        const Bitboard two = ((one & 0x0404040404040404ull) << 1) & empty; // from rank 1 via 2
        return one | two;
    }
    const Bitboard one = ((pawns & NotRank0) >> 1) & empty;
    const Bitboard two = ((one & 0x2020202020202020ull) >> 1) & empty; // from rank 6 via 5
    return one | two;
}

} // namespace

PackedMove ToPacked(Move m) {
    return MakeMove(FileOf(FromSq(m)), RankOf(FromSq(m)), FileOf(ToSq(m)), RankOf(ToSq(m)));
}

Move FromPacked(PackedMove m) {
    if (m <= 0) return NullMove;
    return MakeSqMove(SquareAt(MoveFromFile(m), MoveFromRank(m)),
                      SquareAt(MoveToFile(m), MoveToRank(m)));
}

Position::Position(const Board& board, int side) : stm_(side) {
    assert(side == Side1 || side == Side2);
    for (int sq = 0; sq < 64; ++sq) {
        const int code = board.cell[FileOf(sq)][RankOf(sq)];
        if (code != 0) Put(sq, code);
    }
    if (stm_ == Side2) key_ ^= SideKey;
}

Board Position::ToBoard() const {
    Board b{};
    for (int sq = 0; sq < 64; ++sq)
        b.cell[FileOf(sq)][RankOf(sq)] = cells_[sq];
    return b;
}

void Position::Put(int sq, int code) {
    cells_[sq] = static_cast<std::int8_t>(code);
    bb_[SideOf(code)][KindOf(code)] |= Bit(sq);
    bb_[SideOf(code)][0] |= Bit(sq);
    key_ ^= PieceKey(code, sq);
}

void Position::Remove(int sq, int code) {
    cells_[sq] = 0;
    bb_[SideOf(code)][KindOf(code)] &= ~Bit(sq);
    bb_[SideOf(code)][0] &= ~Bit(sq);
    key_ ^= PieceKey(code, sq);
}

int Position::Winner(int variant) const {
    const int kind = variant != 0 ? King : 0;
    if (bb_[Side1][kind] == 0) return Side1;
    if (bb_[Side2][kind] == 0) return Side2;
    return NoSide;
}

Bitboard Position::AttacksFrom(int sq) const {
    const int code = cells_[sq];
    const Bitboard occ = Occupied();
    switch (KindOf(code)) {
    case Pawn:
        return PawnCaptures[SideOf(code) - 1][sq];
    case Knight:
        return KnightAttacks[sq];
    case Bishop:
        return BishopAttacks(sq, occ);
    case Rook:
        return RookAttacks(sq, occ);
    case Queen:
        return QueenAttacks(sq, occ);
    case King:
        return KingAttacks[sq];
    default:
        return 0;
    }
}

Bitboard Position::AttackedBy(int side) const {
    Bitboard a = 0;
    for (Bitboard b = bb_[side][0]; b;)
        a |= AttacksFrom(PopLowest(b));
    return a;
}

void Position::Generate(MoveBuffer& out) const {
    const int us = stm_;
    const Bitboard them = bb_[OpponentOf(us)][0];
    out.count = 0;
    for (Bitboard b = bb_[us][0]; b;) {
        const int from = PopLowest(b);
        for (Bitboard t = AttacksFrom(from) & them; t;)
            out.moves[out.count++] = MakeSqMove(from, PopLowest(t));
    }
    out.captures = out.count > 0;
    if (out.captures) return;
    const Bitboard empty = ~Occupied();
    for (Bitboard b = bb_[us][0] & ~bb_[us][Pawn]; b;) {
        const int from = PopLowest(b);
        for (Bitboard t = AttacksFrom(from) & empty; t;)
            out.moves[out.count++] = MakeSqMove(from, PopLowest(t));
    }
    const int back = us == Side1 ? -1 : 1;
    const Bitboard pushes = PawnPushTargets(bb_[us][Pawn], empty, us);
    for (Bitboard t = pushes; t;) {
        const int to = PopLowest(t);
        const int one = to + back;
        if (cells_[one] == us * 10 + Pawn)
            out.moves[out.count++] = MakeSqMove(one, to);
        else
            out.moves[out.count++] = MakeSqMove(one + back, to); // the double step
    }
    assert(out.count <= MaxMoves);
}

int Position::CountMoves(int side, bool* captures) const {
    const Bitboard them = bb_[OpponentOf(side)][0];
    int n = 0;
    for (Bitboard b = bb_[side][0]; b;)
        n += std::popcount(AttacksFrom(PopLowest(b)) & them);
    *captures = n > 0;
    if (n > 0) return n;
    const Bitboard empty = ~Occupied();
    for (Bitboard b = bb_[side][0] & ~bb_[side][Pawn]; b;)
        n += std::popcount(AttacksFrom(PopLowest(b)) & empty);
    return n + std::popcount(PawnPushTargets(bb_[side][Pawn], empty, side));
}

void Position::Make(Move m, Undo& u) {
    const int from = FromSq(m), to = ToSq(m);
    const int code = cells_[from];
    u.key = key_;
    u.moved = static_cast<std::int8_t>(code);
    u.captured = cells_[to];
    if (u.captured) Remove(to, u.captured);
    Remove(from, code);
    const bool promotes = KindOf(code) == Pawn && RankOf(to) == (SideOf(code) == Side1 ? 7 : 0);
    Put(to, promotes ? SideOf(code) * 10 + Queen : code);
    stm_ = OpponentOf(stm_);
    key_ ^= SideKey;
}

void Position::Unmake(Move m, const Undo& u) {
    const int from = FromSq(m), to = ToSq(m);
    Remove(to, cells_[to]);
    Put(from, u.moved);
    if (u.captured) Put(to, u.captured);
    stm_ = OpponentOf(stm_);
    key_ = u.key;
}

} // namespace expert
