// Names of squares and moves as players write them: a-h for files 0-7, 8-1 for ranks 0-7
// (White, side 2, at the bottom on ranks 1 and 2), standard algebraic notation without check
// signs, and coordinate moves (e2e4, e7e8q). Plain functions over a Board; no state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/rules/board.h"

/// "e2" for file 4, rank 6. The square must be on the board.
std::string SquareName(int file, int rank);

/// The file and rank of a name such as "e2"; nothing for anything else.
std::optional<SquareRef> ParseSquare(std::string_view name);

/// The move in coordinates, "e2e4", with "q" appended when a pawn promotes.
std::string CoordinateMove(const Board& board, PackedMove move);

/// The move in SAN ("Nf3", "exd5", "e8=Q", "Rae1", "N1c3") as `side` plays it on `board`:
/// disambiguation as in chess among the moves the capture rule allows. The move must be one of them.
std::string SanMove(const Board& board, int side, PackedMove move);

/// The move of `side` named by `text` (SAN, with or without "x", "=Q", "+", "#", "!", "?";
/// or coordinates) when the rules allow it on `board`, else nothing.
std::optional<PackedMove> ParseMove(const Board& board, int side, std::string_view text);
