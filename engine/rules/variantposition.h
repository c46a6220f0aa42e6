// A position of a game under any Rules: the board with the side to move, castling rights, the
// en passant square and the clocks; moves that carry a promotion piece and the special moves
// (en passant, castling); making and unmaking them. Plain and clear rather than fast.
#pragma once

#include <cstdint>

#include "engine/rules/board.h"

/// Castling rights, one bit each. White (side 2) castles on rank 7, Black (side 1) on rank 0.
enum CastlingRight : std::uint8_t {
    WhiteKingside = 1,
    WhiteQueenside = 2,
    BlackKingside = 4,
    BlackQueenside = 8,
    AllCastling = 15
};

struct VariantPosition {
    Board board{};
    int sideToMove = Side2;
    std::uint8_t castling = 0;      ///< CastlingRight bits
    SquareRef enPassant = NoSquare; ///< the square a pawn has just passed over
    int halfMoveClock = 0;          ///< plies since the last capture or pawn move
    int moveNumber = 1;             ///< the full-move number, up after side 1 moves

    friend bool operator==(const VariantPosition& a, const VariantPosition& b);
};

enum class MoveKind : std::uint8_t { Normal, EnPassant, Castling };

/// A move: a castling move is the king's, from its square to g or c of its rank.
struct VariantMove {
    std::int8_t fromFile = 0, fromRank = 0, toFile = 0, toRank = 0;
    std::int8_t promotion = NoKind; ///< the PieceKind a pawn becomes, NoKind for none
    MoveKind kind = MoveKind::Normal;

    /// The squares alone, as the classic functions take them.
    PackedMove Packed() const { return MakeMove(fromFile, fromRank, toFile, toRank); }

    friend constexpr bool operator==(const VariantMove&, const VariantMove&) = default;
};

/// The board rank of a side's back rank, and of its pawns' far rank.
constexpr int BackRankOf(int side) { return side == Side2 ? 7 : 0; }
constexpr int FarRankOf(int side) { return side == Side2 ? 0 : 7; }
/// The rank step of a side's pawns: White's run towards rank 0.
constexpr int PawnDirectionOf(int side) { return side == Side2 ? -1 : 1; }

/// The initial layout, White to move, with every castling right when `castling` is set.
VariantPosition VariantStartPosition(bool castling);

/// A position of the classic game: no castling rights, no en passant square.
VariantPosition VariantPositionOf(const Board& board, int sideToMove);

/// What UnmakeVariantMove needs: the position before the move.
struct VariantUndo {
    VariantPosition before;
};

/// Makes a move of the side to move, which the generator gave for this position. The en passant
/// square is set after a double step only if a pawn of the other side stands ready to take.
VariantUndo MakeVariantMove(VariantPosition* position, const VariantMove& move);

/// Takes back the move whose undo this is.
void UnmakeVariantMove(VariantPosition* position, const VariantUndo& undo);

/// Whether a pawn of the side to move could take on the en passant square.
bool EnPassantCapturable(const VariantPosition& position);
