// The engine's own types, shared by the classic search and the Expert: a typed side, one square
// and one move, and the conversions to the board's encodings (cells by file and rank,
// PackedMove), which only the edge uses.
#pragma once

#include <cstdint>

#include "engine/rules/board.h"

namespace fast {

/// The other side. Side1 + Side2 == 3, so it costs one subtraction.
constexpr Side Opponent(Side s) { return static_cast<Side>(3 - s); }

/// The side whose piece has this non-empty code.
constexpr Side OwnerOf(int code) { return static_cast<Side>(code / 10); }

/// The code that a piece of side s and this kind has on the board.
constexpr int CodeOf(Side s, PieceKind kind) { return s * 10 + kind; }

using ::KindOf;
/// The kind of a code of side s, without KindOf's division.
constexpr int KindOf(Side s, int code) { return code - s * 10; }

/// A square as file * 8 + rank: the index of Position::cell and of a Bitboard's bit, and the
/// order in which the board's scans visit the cells.
enum Square : int {};

constexpr Square SquareAt(int file, int rank) { return static_cast<Square>(file * 8 + rank); }
constexpr int FileOf(Square s) { return s >> 3; }
constexpr int RankOf(Square s) { return s & 7; }
/// The square `offset` indices away; callers keep it on the board.
constexpr Square operator+(Square s, int offset) { return static_cast<Square>(int{s} + offset); }

/// A move: the from-square in the low byte, the to-square in the high byte.
enum Move : std::uint16_t {};

constexpr Move MoveOf(Square from, Square to) { return static_cast<Move>(from | to << 8); }
constexpr Square FromOf(Move m) { return static_cast<Square>(m & 0xFF); }
constexpr Square ToOf(Move m) { return static_cast<Square>(m >> 8); }
/// No move: from a square to itself, which no piece plays. A zeroed move is this one.
constexpr Move NullMove = static_cast<Move>(0);

/// The move as the public functions give it.
constexpr PackedMove ToPacked(Move m) {
    return MakeMove(FileOf(FromOf(m)), RankOf(FromOf(m)), FileOf(ToOf(m)), RankOf(ToOf(m)));
}

/// A move given by the public functions, whose squares are on the board; NullMove for NoMove.
constexpr Move FromPacked(PackedMove m) {
    if (m <= 0) return NullMove; // NoMove, or the one packing of (0,0) to (0,0)
    return MoveOf(SquareAt(MoveFromFile(m), MoveFromRank(m)),
                  SquareAt(MoveToFile(m), MoveToRank(m)));
}

} // namespace fast
