/*
 * Rebuilds the search's position from a board.
 */
#include "engine/position.h"

namespace fast {

void Position::Load(const Board& board, const int values[7], int variant) {
    *this = Position{};
    kingVariant = variant != 0 ? 1 : 0;
    // Put adds value[code] to the material, so this table must be filled before the first piece is
    // placed.
    for (int code = 0; code < 27; ++code) {
        const int kind = KindOf(code);
        value[code] = code >= 11 && kind >= Pawn && kind <= King ? values[kind] : 0;
    }
    for (int sq = 0; sq < 64; ++sq) {
        const int code = board.cell[FileOf(sq)][RankOf(sq)];
        assert(code == 0 || (code >= 11 && code <= 16) || (code >= 21 && code <= 26));
        if (code != 0) Put(code, sq);
    }
}

} // namespace fast
