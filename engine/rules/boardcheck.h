// Checks for boards that come in from outside (the engine tool, the saved game).
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/rules/board.h"

/// 0, 11..16 and 21..26.
bool IsPieceCode(int value);

/// Why the board cannot be played on (a cell that is no piece code, more than 16 pieces of a
/// side), or nothing when it is sound. Every engine function may then be called on it.
std::optional<std::string> CheckBoard(const Board& board);

/// Decodes 64 raw cells (the saved game's bytes) into a board, checked as above.
std::optional<std::string> BoardFromBytes(const unsigned char* bytes, std::size_t size, Board* out);
