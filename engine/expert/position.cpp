/*
 * Keeps the rules' board, the side to move and the hash key in step. The constructor hashes the
 * whole board once; after that Make changes only the keys of the move's two squares and of the
 * side, and Unmake puts back the key saved in Undo. Moves must therefore be taken back in reverse
 * order, each with the Undo its own Make filled.
 */
#include "engine/expert/position.h"

#include <cassert>

#include "engine/expert/zobrist.h"
#include "engine/rules/attacks.h"
#include "engine/rules/settings.h"

namespace expert {

Position::Position(const Board& board, int side) : stm_(static_cast<Side>(side)) {
    assert(side == Side1 || side == Side2);
    // The Expert values material in its evaluation; the rules' counts are not asked for.
    static constexpr int NoValues[7] = {};
    p_.Load(board, NoValues, KingMustDie);
    for (int sq = 0; sq < 64; ++sq)
        key_ ^= Zobrist.piece[p_.cell[sq]][sq];
    if (stm_ == Side2) key_ ^= Zobrist.sideTwoToMove;
}

Board Position::ToBoard() const {
    Board b{};
    for (int sq = 0; sq < 64; ++sq)
        b.cell[sq / 8][sq % 8] = p_.cell[sq];
    return b;
}

void Position::Generate(MoveBuffer& out) const {
    int n = 0;
    fast::ForEachCapture(p_, stm_, [&](Move m) { out.moves[n++] = m; });
    out.captures = n > 0;
    // Captures are compulsory, so quiet moves are added only when there are none; they then fill
    // the buffer from its start.
    if (n == 0)
        n = stm_ == Side1 ? fast::AppendQuietMoves<Side1>(p_, out.moves)
                          : fast::AppendQuietMoves<Side2>(p_, out.moves);
    out.count = n;
}

int Position::CountMoves(int side, bool* captures) const {
    const fast::MoveCount c = fast::CountMovesAndKind(p_, static_cast<Side>(side));
    *captures = c.captures;
    return c.moves;
}

Bitboard Position::AttackedBy(int side) const {
    return fast::AttacksOf(p_, static_cast<Side>(side));
}

std::uint64_t Position::NullKey() { return Zobrist.sideTwoToMove; }

void Position::Make(Move m, Undo& u) {
    u.key = key_;
    // Must come before the key update, which reads the moved piece from its new cell and so hashes
    // whatever it became on arrival.
    u.move = p_.Make(m);
    // Code 0 has no keys, so a quiet move's capture term costs no branch.
    key_ ^= Zobrist.piece[u.move.moved][u.move.from] ^ Zobrist.piece[u.move.captured][u.move.to] ^
            Zobrist.piece[p_.cell[u.move.to]][u.move.to] ^ Zobrist.sideTwoToMove;
    stm_ = fast::Opponent(stm_);
}

void Position::Unmake(Move, const Undo& u) {
    p_.Unmake(u.move);
    stm_ = fast::Opponent(stm_);
    key_ = u.key;
}

} // namespace expert
