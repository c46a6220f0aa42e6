/*
 * Plays a chess variant on bitboards: it sets up a board from a VariantPosition, lists or counts
 * moves, and makes them and takes them back. The placement is held three ways, by cell, by side
 * and by piece code, and Put and Remove change all three together with the hash key. Move
 * generation takes attack sets from one shared geometry table and masks them with the enemy's or
 * the empty squares; it does not test whether a king is left attacked. Make pushes the state it
 * overwrites on a stack that Unmake pops, so moves must be undone in reverse order.
 */
#include "engine/expert/variantboard.h"

#include <bit>
#include <cassert>

#include "engine/rules/splitmix.h"

namespace expert {
namespace {

constexpr VBitboard Bit(int sq) { return VBitboard{1} << sq; }
constexpr int FileOf(int sq) { return sq >> 3; }
constexpr int RankOf(int sq) { return sq & 7; }
// Ranks are consecutive within a file: file 4, rank 0 is square 32, one rank up is +1 and one file
// on is +8. Each file is therefore one byte of a set, which Reversed and fileReach rely on.
constexpr int SquareOf(int file, int rank) { return file * 8 + rank; }

struct Dir {
    int df, dr;
};
// The order matters: the constructor of Tables joins opposite rays by index, 0 with 3, 1 with 2
// and 4 with 5. Taken one step each, the same eight directions are the king's moves.
constexpr Dir Rays[8] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
constexpr Dir KnightJumps[8] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
// The order in which Generate lists the promotions of one pawn move; the rules decide which of
// them are allowed, and a king may be among them.
constexpr int PromotionOrder[5] = {Queen, Rook, Bishop, Knight, King};

// The fixed geometry and the keys of KeyOf, made once.
struct Tables {
    VBitboard ray[8][64];
    VBitboard knight[64], king[64];
    VBitboard pawnAttack[3][64]; ///< by side: the squares its pawn on a square takes on
    // Indexed by piece code, side * 10 + kind; 0 is the empty cell and is never put on the board.
    std::uint64_t piece[27][64];
    std::uint64_t side[3];
    std::uint64_t castling[16];
    std::uint64_t enPassant[64];
    std::uint8_t rightsKept[64]; ///< the castling rights a move from or to the square keeps
    // The lines through a square without it, where each file holds at most one of their
    // squares: the two diagonals and the rank.
    VBitboard diagonal[64], antidiagonal[64], rank[64];
    /// Along a file (one byte of a set): the squares a slider on a rank reaches, by the byte
    /// of the file's occupied squares.
    std::uint8_t fileReach[8][256];

    Tables() {
        for (int sq = 0; sq < 64; ++sq) {
            const int f = FileOf(sq), r = RankOf(sq);
            for (int d = 0; d < 8; ++d) {
                ray[d][sq] = 0;
                for (int tf = f + Rays[d].df, tr = r + Rays[d].dr; OnBoard(tf, tr);
                     tf += Rays[d].df, tr += Rays[d].dr)
                    ray[d][sq] |= Bit(SquareOf(tf, tr));
            }
            knight[sq] = king[sq] = 0;
            for (int d = 0; d < 8; ++d) {
                if (OnBoard(f + KnightJumps[d].df, r + KnightJumps[d].dr))
                    knight[sq] |= Bit(SquareOf(f + KnightJumps[d].df, r + KnightJumps[d].dr));
                if (OnBoard(f + Rays[d].df, r + Rays[d].dr))
                    king[sq] |= Bit(SquareOf(f + Rays[d].df, r + Rays[d].dr));
            }
            for (int s : {Side1, Side2}) {
                pawnAttack[s][sq] = 0;
                const int ahead = r + PawnDirectionOf(s);
                for (int tf : {f - 1, f + 1})
                    if (OnBoard(tf, ahead)) pawnAttack[s][sq] |= Bit(SquareOf(tf, ahead));
            }
            // The square fills bits 1 to 6 and the code starts at bit 8, so each pair has its own
            // seed: code 12 on square 5 gives 3072 + 10 + 1 = 3083. The largest is 6783, below the
            // 0x10000 and 0x20000 that mark the castling and en passant seeds.
            for (int code = 0; code < 27; ++code)
                piece[code][sq] =
                    SplitMix64(static_cast<std::uint64_t>(code) << 8 | (f * 8 + r) << 1 | 1);
            enPassant[sq] = SplitMix64(0x20000ull | static_cast<std::uint64_t>(MakeSquare(f, r)));
            // Only the king's home square and the two corners of a back rank cost rights: file 4
            // loses both of that side's, file 7 the kingside one, file 0 the queenside one. Any
            // other square keeps them all.
            std::uint8_t lost = 0;
            for (int s : {Side1, Side2}) {
                if (r != BackRankOf(s)) continue;
                const std::uint8_t k = s == Side2 ? WhiteKingside : BlackKingside;
                const std::uint8_t q = s == Side2 ? WhiteQueenside : BlackQueenside;
                if (f == 4) lost |= k | q;
                if (f == 7) lost |= k;
                if (f == 0) lost |= q;
            }
            rightsKept[sq] = static_cast<std::uint8_t>(~lost & AllCastling);
        }
        for (int sq = 0; sq < 64; ++sq) {
            diagonal[sq] = ray[0][sq] | ray[3][sq];
            antidiagonal[sq] = ray[1][sq] | ray[2][sq];
            rank[sq] = ray[4][sq] | ray[5][sq];
        }
        for (int r = 0; r < 8; ++r)
            for (int occ = 0; occ < 256; ++occ) {
                // The slider's own bit is never looked at, since both walks start beside it. With
                // r = 3 and ranks 3 and 5 occupied, the walk up stops on 5 and the walk down runs
                // to 0, giving ranks 0, 1, 2, 4 and 5.
                int reach = 0;
                for (int t = r + 1; t < 8; ++t) {
                    reach |= 1 << t;
                    if (occ & (1 << t)) break;
                }
                for (int t = r - 1; t >= 0; --t) {
                    reach |= 1 << t;
                    if (occ & (1 << t)) break;
                }
                fileReach[r][occ] = static_cast<std::uint8_t>(reach);
            }
        for (int s = 0; s < 3; ++s)
            side[s] = SplitMix64(static_cast<std::uint64_t>(s));
        for (int c = 0; c < 16; ++c)
            castling[c] = SplitMix64(0x10000ull | static_cast<std::uint64_t>(c));
    }
};

// Built on the first call; the language makes the initialization of a local static happen once
// even when several threads arrive together.
const Tables& T() {
    static const Tables tables;
    return tables;
}

// Reverses the order of the files and leaves the ranks within each alone: square 10 (file 1, rank
// 2) becomes 50 (file 6, rank 2). Applied twice it gives the set back.
VBitboard Reversed(VBitboard b) {
#if defined(__GNUC__)
    return __builtin_bswap64(b);
#else
    b = (b & 0x00000000ffffffffull) << 32 | b >> 32;
    b = (b & 0x0000ffff0000ffffull) << 16 | (b >> 16 & 0x0000ffff0000ffffull);
    return (b & 0x00ff00ff00ff00ffull) << 8 | (b >> 8 & 0x00ff00ff00ff00ffull);
#endif
}

// The squares of `line` (one to a file, without sq) a slider on sq reaches: the occupied bits
// less the slider borrow up to the first blocker above; the files reversed, the same below.
VBitboard LineReach(VBitboard occupied, VBitboard line, int sq) {
    // With the slider on 16 and a blocker on 40 of rank 0, up becomes bits 16 to 39, whose
    // difference from the occupied set runs up to the blocker. Below there is none, so the
    // reversed borrow runs to the edge. The exclusive or cancels the occupied bits beyond the
    // blockers, and the mask leaves 0, 8, 24, 32 and 40. A line with two squares in one file would
    // fail, as the byte swap does not reverse bits inside a byte.
    const VBitboard slider = VBitboard{1} << sq;
    VBitboard up = occupied & line;
    VBitboard down = Reversed(up);
    up -= slider;
    down -= Reversed(slider);
    return (up ^ Reversed(down)) & line;
}

int Lsb(VBitboard b) { return std::countr_zero(b); }
int PopLsb(VBitboard& b) {
    const int sq = Lsb(b);
    b &= b - 1;
    return sq;
}

} // namespace

VariantMove ToVariantMove(VMove m) {
    VariantMove v;
    v.fromFile = static_cast<std::int8_t>(FileOf(VFrom(m)));
    v.fromRank = static_cast<std::int8_t>(RankOf(VFrom(m)));
    v.toFile = static_cast<std::int8_t>(FileOf(VTo(m)));
    v.toRank = static_cast<std::int8_t>(RankOf(VTo(m)));
    v.promotion = static_cast<std::int8_t>(VPromotion(m));
    v.kind = VKind(m);
    return v;
}

VMove FromVariantMove(const VariantMove& v) {
    return MakeVMove(SquareOf(v.fromFile, v.fromRank), SquareOf(v.toFile, v.toRank), v.promotion,
                     v.kind);
}

VariantBoard::VariantBoard(const VariantPosition& p, const Rules& rules) : rules_(rules) {
    for (int sq = 0; sq < 64; ++sq)
        cell_[sq] = 0;
    // Set before the pieces are placed, because Put adds each piece's key to what is already
    // there.
    key_ = T().side[p.sideToMove];
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            if (const int code = p.board.cell[f][r]) Put(SquareOf(f, r), code);
    stm_ = p.sideToMove;
    castling_ = p.castling;
    key_ ^= T().castling[castling_ & 15];
    halfMove_ = p.halfMoveClock;
    enPassant_ = -1;
    // A square that EnPassantCapturable refuses is dropped and stays out of the key, just as Make
    // drops one for which EnPassantReady is false.
    if (p.enPassant != NoSquare && EnPassantCapturable(p)) {
        enPassant_ = SquareOf(SquareFile(p.enPassant), SquareRank(p.enPassant));
        key_ ^= T().enPassant[enPassant_];
    }
}

// The square must be empty and the code non-zero: a piece already there would keep its bits in the
// side and code sets.
void VariantBoard::Put(int sq, int code) {
    cell_[sq] = static_cast<std::int8_t>(code);
    bySide_[SideOf(code)] |= Bit(sq);
    byCode_[code] |= Bit(sq);
    key_ ^= T().piece[code][sq];
}

// The square must be occupied. The exclusive or that added the piece's key in Put takes it out
// again here.
void VariantBoard::Remove(int sq) {
    const int code = cell_[sq];
    cell_[sq] = 0;
    bySide_[SideOf(code)] &= ~Bit(sq);
    byCode_[code] &= ~Bit(sq);
    key_ ^= T().piece[code][sq];
}

// The first blocker on each line is included whichever side owns it, so callers mask the result to
// get captures or quiet moves.
VBitboard VariantBoard::SliderAttacks(int sq, bool diagonal, bool straight) const {
    const VBitboard occ = Occupied();
    const Tables& t = T();
    VBitboard a = 0;
    if (diagonal) a |= LineReach(occ, t.diagonal[sq], sq) | LineReach(occ, t.antidiagonal[sq], sq);
    if (straight) {
        const int shift = FileOf(sq) * 8;
        a |= LineReach(occ, t.rank[sq], sq) |
             VBitboard{t.fileReach[RankOf(sq)][(occ >> shift) & 255]} << shift;
    }
    return a;
}

// For a pawn these are only the squares it captures on, occupied or not; its forward steps are
// worked out by the callers.
VBitboard VariantBoard::PieceAttacks(int sq, int code) const {
    switch (KindOf(code)) {
    case Pawn:
        return T().pawnAttack[SideOf(code)][sq];
    case Knight:
        return T().knight[sq];
    case Bishop:
        return SliderAttacks(sq, true, false);
    case Rook:
        return SliderAttacks(sq, false, true);
    case Queen:
        return SliderAttacks(sq, true, true);
    case King:
        return T().king[sq];
    default:
        return 0;
    }
}

// Squares held by the side's own pieces are included when another of its pieces reaches them.
VBitboard VariantBoard::Attacks(int side) const {
    VBitboard a = 0;
    for (VBitboard b = bySide_[side]; b;) {
        const int sq = PopLsb(b);
        a |= PieceAttacks(sq, cell_[sq]);
    }
    return a;
}

// Call it once stm_ is the side that would capture, as Make does. The attack table is read
// backwards: the squares an opposing pawn on epSq would take on are those from which a pawn of
// stm_ takes on epSq.
bool VariantBoard::EnPassantReady(int epSq) const {
    // A pawn of the side to move stands beside the pawn that passed over epSq.
    return (T().pawnAttack[OpponentOf(stm_)][epSq] & byCode_[stm_ * 10 + Pawn]) != 0;
}

// A mobility count for either side, not the length of Generate's list: a promotion counts once
// however many kinds are allowed, and castling and en passant are left out.
void VariantBoard::CountMoves(int side, int* captures, int* quiets) const {
    const VBitboard theirs = bySide_[OpponentOf(side)], empty = ~Occupied();
    int c = 0, q = 0;
    for (VBitboard b = bySide_[side]; b;) {
        const int sq = PopLsb(b);
        const int code = cell_[sq];
        if (KindOf(code) == Pawn) {
            const int ahead = sq + PawnDirectionOf(side);
            c += VCount(T().pawnAttack[side][sq] & theirs);
            // The rank test comes first because a step beyond the last rank would land on the next
            // file, or on no square at all: 7 + 1 is file 1, rank 0.
            if (RankOf(sq) != FarRankOf(side) && (empty & Bit(ahead))) {
                ++q;
                const int two = ahead + PawnDirectionOf(side);
                if (RankOf(sq) == BackRankOf(side) + PawnDirectionOf(side) && (empty & Bit(two)))
                    ++q;
            }
            continue;
        }
        const VBitboard a = PieceAttacks(sq, code);
        c += VCount(a & theirs);
        q += VCount(a & empty);
    }
    *captures = c;
    *quiets = q;
}

void VariantBoard::Generate(VMoveList* list) const {
    const int us = stm_, them = OpponentOf(us);
    const VBitboard theirs = bySide_[them], empty = ~Occupied();
    const int d = PawnDirectionOf(us);
    const int far = FarRankOf(us);
    int n = 0;
    // A pawn reaching the far rank yields one move for each allowed kind, and none at all when the
    // rules allow no promotion.
    auto addPawn = [&](int from, int to) {
        if (RankOf(to) != far) {
            list->moves[n++] = MakeVMove(from, to);
            return;
        }
        for (int kind : PromotionOrder)
            if (HoldsKind(rules_.promotions, kind)) list->moves[n++] = MakeVMove(from, to, kind);
    };
    // Captures first.
    for (VBitboard b = bySide_[us]; b;) {
        const int from = PopLsb(b);
        const int code = cell_[from];
        if (KindOf(code) == Pawn) {
            if (RankOf(from) == far) continue;
            for (VBitboard t = T().pawnAttack[us][from] & theirs; t;)
                addPawn(from, PopLsb(t));
            continue;
        }
        for (VBitboard t = PieceAttacks(from, code) & theirs; t;)
            list->moves[n++] = MakeVMove(from, PopLsb(t));
    }
    // The target must be empty with the enemy pawn just behind it. For d = 1 and target 29 that
    // pawn is on 28, and the enemy's pawn attacks from 29 give 20 and 36, the squares our
    // capturing pawns may stand on.
    if (rules_.enPassant && enPassant_ >= 0 && cell_[enPassant_] == 0 &&
        cell_[enPassant_ - d] == them * 10 + Pawn)
        for (VBitboard t = T().pawnAttack[them][enPassant_] & byCode_[us * 10 + Pawn]; t;)
            list->moves[n++] = MakeVMove(PopLsb(t), enPassant_, NoKind, MoveKind::EnPassant);
    // The flag stays true only on the early return, when the list holds nothing but compulsory
    // captures; otherwise it is cleared and quiet moves follow the captures.
    list->captures = n > 0;
    if (n > 0 && rules_.compulsoryCapture) {
        list->count = n;
        return;
    }
    list->captures = false;
    for (VBitboard b = bySide_[us]; b;) {
        const int from = PopLsb(b);
        const int code = cell_[from];
        if (KindOf(code) == Pawn) {
            if (RankOf(from) == far) continue;
            const int ahead = from + d;
            if (empty & Bit(ahead)) {
                addPawn(from, ahead);
                if (RankOf(from) == BackRankOf(us) + d && (empty & Bit(ahead + d)))
                    list->moves[n++] = MakeVMove(from, ahead + d);
            }
            continue;
        }
        for (VBitboard t = PieceAttacks(from, code) & empty; t;)
            list->moves[n++] = MakeVMove(from, PopLsb(t));
        // The right, the rook in its corner and the empty squares between are all that is
        // required; attacks on the king's path are not looked at. The king's home square is tested
        // too, since a promoted king may stand elsewhere.
        if (KindOf(code) == King && rules_.castling && from == SquareOf(4, BackRankOf(us))) {
            const int back = BackRankOf(us);
            const int rook = us * 10 + Rook;
            const bool white = us == Side2;
            if ((castling_ & (white ? WhiteKingside : BlackKingside)) &&
                cell_[SquareOf(7, back)] == rook && cell_[SquareOf(5, back)] == 0 &&
                cell_[SquareOf(6, back)] == 0)
                list->moves[n++] = MakeVMove(from, SquareOf(6, back), NoKind, MoveKind::Castling);
            if ((castling_ & (white ? WhiteQueenside : BlackQueenside)) &&
                cell_[SquareOf(0, back)] == rook && cell_[SquareOf(1, back)] == 0 &&
                cell_[SquareOf(2, back)] == 0 && cell_[SquareOf(3, back)] == 0)
                list->moves[n++] = MakeVMove(from, SquareOf(2, back), NoKind, MoveKind::Castling);
        }
    }
    list->count = n;
}

void VariantBoard::Make(VMove m) {
    // At most 1024 moves may be made and not yet taken back.
    assert(undoCount_ < 1024);
    Undo& u = undo_[undoCount_++];
    const int from = VFrom(m), to = VTo(m);
    const int us = stm_;
    const int moved = cell_[from];
    u.move = m;
    u.castling = castling_;
    u.enPassant = static_cast<std::int8_t>(enPassant_);
    u.halfMove = halfMove_;
    u.key = key_;
    u.captured = 0;
    // The captured piece stands on the target except in en passant, where it is one step behind
    // it. It is removed before the mover is put down, since otherwise an ordinary capture would
    // leave two pieces' bits on one square.
    u.capturedSq = static_cast<std::int8_t>(to);
    const MoveKind kind = VKind(m);
    if (kind == MoveKind::EnPassant)
        u.capturedSq = static_cast<std::int8_t>(to - PawnDirectionOf(us));
    if (cell_[u.capturedSq] != 0) {
        u.captured = cell_[u.capturedSq];
        Remove(u.capturedSq);
    }
    Remove(from);
    Put(to, VPromotion(m) != NoKind ? us * 10 + VPromotion(m) : moved);
    if (kind == MoveKind::Castling) {
        const bool kingside = FileOf(to) > FileOf(from);
        const int back = RankOf(to);
        const int rookFrom = SquareOf(kingside ? 7 : 0, back),
                  rookTo = SquareOf(kingside ? 5 : 3, back);
        const int rook = cell_[rookFrom];
        Remove(rookFrom);
        Put(rookTo, rook);
    }
    key_ ^= T().castling[castling_];
    // Both squares count: leaving a corner or the king's home gives up rights, and so does a
    // capture on a corner, which takes the other side's rook.
    castling_ &= T().rightsKept[from] & T().rightsKept[to];
    key_ ^= T().castling[castling_];
    halfMove_ = u.captured != 0 || KindOf(moved) == Pawn ? 0 : halfMove_ + 1;
    if (enPassant_ >= 0) key_ ^= T().enPassant[enPassant_];
    enPassant_ = -1;
    key_ ^= T().side[us];
    stm_ = OpponentOf(us);
    key_ ^= T().side[stm_];
    // Within a file only a double step changes the index by 2; a single step changes it by 1 and a
    // capture by 7 or 9. From 9 to 11 the square passed is 10. The side to move has already
    // changed, as EnPassantReady needs.
    if (KindOf(moved) == Pawn && (to - from == 2 || from - to == 2)) {
        const int passed = (from + to) / 2;
        if (EnPassantReady(passed)) {
            enPassant_ = passed;
            key_ ^= T().enPassant[passed];
        }
    }
}

void VariantBoard::Unmake() {
    const Undo& u = undo_[--undoCount_];
    const VMove m = u.move;
    const int from = VFrom(m), to = VTo(m);
    // The side is switched back first, because the pawn that replaces a promoted piece is built
    // from it.
    stm_ = OpponentOf(stm_);
    const int us = stm_;
    const int now = cell_[to];
    Remove(to);
    Put(from, VPromotion(m) != NoKind ? us * 10 + Pawn : now);
    if (VKind(m) == MoveKind::Castling) {
        const bool kingside = FileOf(to) > FileOf(from);
        const int back = RankOf(to);
        const int rookFrom = SquareOf(kingside ? 7 : 0, back),
                  rookTo = SquareOf(kingside ? 5 : 3, back);
        const int rook = cell_[rookTo];
        Remove(rookTo);
        Put(rookFrom, rook);
    }
    // Put back only after the mover has left, as in an ordinary capture both used the same square.
    if (u.captured != 0) Put(u.capturedSq, u.captured);
    castling_ = u.castling;
    enPassant_ = u.enPassant;
    halfMove_ = u.halfMove;
    // Restored last: the Put and Remove calls above have altered the key, and the saved value
    // replaces whatever they left.
    key_ = u.key;
}

} // namespace expert
