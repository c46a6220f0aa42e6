// The online games' moves in UCI's long algebraic notation: "e2e4", a promotion with the piece
// it makes ("e7e8n", "e7e8k"), castling as the king's move ("e1g1"), en passant as the pawn's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/rules/rules.h"
#include "engine/rules/variantposition.h"

/// The move in long algebraic notation.
std::string VariantMoveName(const VariantMove& move);

/// The move of the side to move named by `text` when the rules allow it in `position`, else
/// nothing. The promotion letter may be in either case.
std::optional<VariantMove> ParseVariantMove(const VariantPosition& position, const Rules& rules,
                                            std::string_view text);
