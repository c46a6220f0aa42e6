// Board, piece and move encodings, the starting position and the making of a move.
#pragma once

#include <cstdint>

/// A cell value: side * 10 + kind, 0 for an empty cell.
using PieceCode = std::int8_t;

enum PieceKind : int {
    NoKind = 0,
    Pawn = 1,
    Knight = 2,
    Bishop = 3,
    Rook = 4,
    Queen = 5,
    King = 6
};

/// Side 1 is Black (the computer, top of the board); side 2 is White (the player, bottom).
enum Side : int { NoSide = 0, Side1 = 1, Side2 = 2 };

/// The 64 cells, cell[file][rank] stored at index file * 8 + rank: the bytes of the saved game.
struct Board {
    PieceCode cell[8][8];
};
static_assert(sizeof(Board) == 64, "a board is exactly the 64 bytes of the saved game");

/// from-file, from-rank, to-file, to-rank from the most significant byte down; -1 is no move.
using PackedMove = std::int32_t;
constexpr PackedMove NoMove = -1;

/// A square as file * 100 + rank; -1 is no square.
using SquareRef = std::int32_t;
constexpr SquareRef NoSquare = -1;

/// Room of every move list. A side has at most 16 pieces and no piece more than 27 moves,
/// so a list never holds more than 432 moves; boards from outside are checked against that.
constexpr int MoveListCapacity = 1000;
constexpr int MaxPiecesPerSide = 16;
constexpr int MaxMovesPerPiece = 27;
static_assert(MaxPiecesPerSide * MaxMovesPerPiece <= MoveListCapacity,
              "no legal board can overflow a move list");

/// Functions that fill a list return the index of the last entry, -1 for none.
using MoveList = PackedMove[MoveListCapacity];

constexpr int SideOf(int code) { return code / 10; }
constexpr int KindOf(int code) { return code % 10; }
constexpr int OpponentOf(int side) { return side == Side2 ? Side1 : Side2; }

constexpr PackedMove MakeMove(int fromFile, int fromRank, int toFile, int toRank) {
    return fromFile * 16777216 + fromRank * 65536 + toFile * 256 + toRank;
}
// Signed splitting: -1 gives from (0,0) and to-rank -1, so callers test move <= 0 first.
constexpr int MoveFromFile(PackedMove m) { return m / 16777216; }
constexpr int MoveFromRank(PackedMove m) { return (m / 65536) % 256; }
constexpr int MoveToFile(PackedMove m) { return (m % 65536) / 256; }
constexpr int MoveToRank(PackedMove m) { return m % 256; }

constexpr SquareRef MakeSquare(int file, int rank) { return file * 100 + rank; }
constexpr int SquareFile(SquareRef s) { return s / 100; }
constexpr int SquareRank(SquareRef s) { return s % 100; }

constexpr bool OnBoard(int file, int rank) {
    return file >= 0 && file < 8 && rank >= 0 && rank < 8;
}

/// Clears the board and lays out the starting position.
void SetStartPosition(Board* board);

/// Makes a move without checking it; a pawn reaching its far rank becomes a queen.
void ApplyMove(Board* board, PackedMove move);
