/*
 * Makes and takes back moves on a VariantPosition, keeping board, castling rights, en passant
 * square and clocks in step. MakeVariantMove returns a copy of the position as it was, and
 * UnmakeVariantMove puts it back whole, so moves must be undone in reverse order.
 */
#include "engine/rules/variantposition.h"

#include <cassert>
#include <initializer_list>

namespace {

// The rights lost when a move starts or ends on a square: the king's or a rook's square.
std::uint8_t RightsTouchedBy(int file, int rank) {
    std::uint8_t lost = 0;
    for (int side : {Side1, Side2}) {
        if (rank != BackRankOf(side)) continue;
        const std::uint8_t kingside = side == Side2 ? WhiteKingside : BlackKingside;
        const std::uint8_t queenside = side == Side2 ? WhiteQueenside : BlackQueenside;
        if (file == 4) lost |= kingside | queenside;
        if (file == 7) lost |= kingside;
        if (file == 0) lost |= queenside;
    }
    return lost;
}

bool IsPawnOf(const Board& board, int file, int rank, int side) {
    return OnBoard(file, rank) && board.cell[file][rank] == side * 10 + Pawn;
}

} // namespace

bool operator==(const VariantPosition& a, const VariantPosition& b) {
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            if (a.board.cell[f][r] != b.board.cell[f][r]) return false;
    return a.sideToMove == b.sideToMove && a.castling == b.castling && a.enPassant == b.enPassant &&
           a.halfMoveClock == b.halfMoveClock && a.moveNumber == b.moveNumber;
}

VariantPosition VariantStartPosition(bool castling) {
    VariantPosition p;
    SetStartPosition(&p.board);
    p.castling = castling ? AllCastling : 0;
    return p;
}

VariantPosition VariantPositionOf(const Board& board, int sideToMove) {
    VariantPosition p;
    p.board = board;
    p.sideToMove = sideToMove;
    return p;
}

bool EnPassantCapturable(const VariantPosition& p) {
    if (p.enPassant == NoSquare) return false;
    const int f = SquareFile(p.enPassant), r = SquareRank(p.enPassant);
    // The taking pawn stands one step behind the square, from its own side's point of view.
    const int fromRank = r - PawnDirectionOf(p.sideToMove);
    // After side 1's pawn goes from rank 1 to 3, the square is on rank 2 and fromRank is 2 + 1 =
    // 3, beside that pawn. IsPawnOf turns down files off the board.
    return IsPawnOf(p.board, f - 1, fromRank, p.sideToMove) ||
           IsPawnOf(p.board, f + 1, fromRank, p.sideToMove);
}

VariantUndo MakeVariantMove(VariantPosition* p, const VariantMove& m) {
    const VariantUndo undo{*p};
    Board& b = p->board;
    const int side = p->sideToMove;
    const int moved = b.cell[m.fromFile][m.fromRank];
    assert(SideOf(moved) == side);
    // Read before the cells change; en passant lands on an empty square, so its kind must be
    // tested.
    const bool capture = m.kind == MoveKind::EnPassant || b.cell[m.toFile][m.toRank] != 0;

    b.cell[m.fromFile][m.fromRank] = 0;
    b.cell[m.toFile][m.toRank] =
        static_cast<PieceCode>(m.promotion != NoKind ? side * 10 + m.promotion : moved);
    // The pawn taken stands on the destination file but on the rank the mover left.
    if (m.kind == MoveKind::EnPassant) b.cell[m.toFile][m.fromRank] = 0;
    if (m.kind == MoveKind::Castling) {
        const bool kingside = m.toFile > m.fromFile;
        const int rookFrom = kingside ? 7 : 0, rookTo = kingside ? 5 : 3;
        b.cell[rookTo][m.toRank] = b.cell[rookFrom][m.toRank];
        b.cell[rookFrom][m.toRank] = 0;
    }

    // The destination counts too: a rook captured in its corner takes its side's right with it.
    // Rights are only cleared here, never given back.
    p->castling &= static_cast<std::uint8_t>(
        ~(RightsTouchedBy(m.fromFile, m.fromRank) | RightsTouchedBy(m.toFile, m.toRank)));
    p->halfMoveClock = capture || KindOf(moved) == Pawn ? 0 : p->halfMoveClock + 1;
    // Side 2 plays White, so a full move ends with side 1's.
    if (side == Side1) ++p->moveNumber;
    p->sideToMove = OpponentOf(side);
    p->enPassant = NoSquare;
    if (KindOf(moved) == Pawn && (m.toRank - m.fromRank == 2 || m.fromRank - m.toRank == 2)) {
        p->enPassant = MakeSquare(m.fromFile, (m.fromRank + m.toRank) / 2);
        // This test reads sideToMove and enPassant, so both are set first. Dropping a square that
        // no pawn can use keeps otherwise equal positions equal under operator==.
        if (!EnPassantCapturable(*p)) p->enPassant = NoSquare;
    }
    return undo;
}

void UnmakeVariantMove(VariantPosition* p, const VariantUndo& undo) { *p = undo.before; }
