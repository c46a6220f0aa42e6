/*
 * Rebuilds a Position from a board: everything is cleared, the value table set, then each piece
 * placed by Put.
 */
#include "engine/rules/position.h"

#include "engine/rules/boardcheck.h"

namespace fast {

void Position::Load(const Board& board, const int values[7], int variant) {
    *this = Position{};
    kingVariant = variant != 0 ? 1 : 0;
    for (int code = 0; code < 27; ++code) {
        const int kind = KindOf(code);
        // Must precede the placing, as Put adds value[code]; code 3 names no side, so it stays 0.
        value[code] = code >= 11 && kind >= Pawn && kind <= King ? values[kind] : 0;
    }
    for (int i = 0; i < 64; ++i) {
        const Square sq = static_cast<Square>(i);
        const int code = board.cell[FileOf(sq)][RankOf(sq)];
        assert(IsPieceCode(code));
        if (code != 0) Put(code, sq);
    }
    // The move lists' room rests on this.
    assert(pieces[Side1] <= MaxPiecesPerSide && pieces[Side2] <= MaxPiecesPerSide);
}

} // namespace fast
