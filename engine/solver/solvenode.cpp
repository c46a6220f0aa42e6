/*
 * Keeps a position's hash key in step with the moves made on it. KeyOf builds the key from nothing
 * by XORing one number per piece and square, plus one for the side to move. Make applies just the
 * differences, and KeyAfter works out the same result without moving. NodeUndo carries the old key
 * back to Unmake.
 */
#include "engine/solver/solvenode.h"

#include "engine/rules/attacks.h"
#include "engine/rules/splitmix.h"

namespace solver {

namespace {

struct Keys {
    std::uint64_t piece[27][64]; ///< by piece code; the rows of no piece stay 0
    std::uint64_t sideTwo;
};

constexpr Keys MakeKeys() {
    Keys k{};
    std::uint64_t state = 0x536F6C766572ull;
    for (int code = 0; code < 27; ++code)
        for (int sq = 0; sq < 64; ++sq) {
            // Drawn even where it is not stored, so which codes are kept has no bearing on the
            // other numbers.
            const std::uint64_t key = SplitMix64(state);
            state += SplitMixStep;
            const int kind = code % 10;
            if (code >= 11 && kind >= Pawn && kind <= King) k.piece[code][sq] = key;
        }
    k.sideTwo = SplitMix64(state);
    return k;
}

constexpr Keys TheKeys = MakeKeys();

// The solver needs no material: every piece counts the same.
constexpr int NoValues[7] = {};

} // namespace

std::uint64_t KeyOf(const Board& board, int side) {
    std::uint64_t key = side == Side2 ? TheKeys.sideTwo : 0;
    for (int sq = 0; sq < 64; ++sq) {
        const int code = board.cell[sq / 8][sq % 8];
        if (code > 0 && code < 27) key ^= TheKeys.piece[code][sq];
    }
    return key;
}

SolveNode::SolveNode(const Board& board, int side, int variant)
    : stm_(side == Side1 ? Side1 : Side2) {
    p_.Load(board, NoValues, variant);
    key_ = KeyOf(board, stm_);
}

int SolveNode::CountMoves() const { return fast::CountMoves(p_, stm_); }

bool SolveNode::Irreversible(Move m) const {
    return p_.cell[fast::ToOf(m)] != 0 || KindOf(p_.cell[fast::FromOf(m)]) == Pawn;
}

std::uint64_t SolveNode::KeyAfter(Move m) const {
    const fast::Square from = fast::FromOf(m), to = fast::ToOf(m);
    const int moved = p_.cell[from];
    const int placed = fast::Position::Promoted(moved, to);
    // Must agree with Make. On a quiet move the captured code is 0, whose row is all zeros, so no
    // branch is needed.
    return key_ ^ TheKeys.piece[moved][from] ^ TheKeys.piece[placed][to] ^
           TheKeys.piece[p_.cell[to]][to] ^ TheKeys.sideTwo;
}

void SolveNode::Make(Move m, NodeUndo& u) {
    u.key = key_;
    u.move = p_.Make(m);
    // Read after the move, so a promoting pawn goes out as a pawn and comes in as the new piece.
    const int placed = p_.cell[u.move.to];
    key_ ^= TheKeys.piece[u.move.moved][u.move.from] ^ TheKeys.piece[placed][u.move.to] ^
            TheKeys.piece[u.move.captured][u.move.to] ^ TheKeys.sideTwo;
    stm_ = fast::Opponent(stm_);
}

void SolveNode::Unmake(const NodeUndo& u) {
    p_.Unmake(u.move);
    // Taken from the undo, so moves must be unmade in reverse order.
    key_ = u.key;
    stm_ = fast::Opponent(stm_);
}

} // namespace solver
