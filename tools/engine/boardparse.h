// Parsing of the engine tool's arguments: each parser checks one argument completely and says
// what is wrong with it, so that no bad value ever reaches the engine.
#pragma once

#include <optional>
#include <limits>
#include <string>
#include <string_view>

#include "engine/rules/board.h"

/// Text that names what is wrong with an argument, or nothing when it was taken.
using ParseError = std::optional<std::string>;

/// `start`, or 128 hex digits: the 64 cells in storage order, two digits a cell. The board
/// must pass CheckBoard (piece codes only, at most 16 pieces a side).
ParseError ParseBoardArg(std::string_view text, Board* out);

/// 1 or 2.
ParseError ParseSideArg(std::string_view text, int* out);

/// 0..8.
ParseError ParseDepthArg(std::string_view text, int* out);

/// `king` (KingMustDie) or `all` (AllMustDie).
ParseError ParseVariantArg(std::string_view text, int* out);

/// The whole of `text` as a number from `low` to `high`; nothing when it is not one.
std::optional<int> NumberIn(std::string_view text, int low = std::numeric_limits<int>::min(),
                            int high = std::numeric_limits<int>::max());

/// An argument as a message quotes it: at most 20 characters, each unprintable one (a newline
/// too) as '?', so that the message stays one line however the argument looks.
std::string Shown(std::string_view text);

/// The board as the 128 hex digits that ParseBoardArg reads.
std::string BoardToHex(const Board& board);
