// The online games' moves in UCI's long algebraic notation: "e2e4", a promotion with the piece
// it makes ("e7e8n", "e7e8k"), castling as the king's move ("e1g1"), en passant as the pawn's;
// and in SAN: "O-O", "O-O-O", "exd6" for en passant, "e8=N", "e8=K".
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

/// The move in SAN as the side to move plays it in `position` under `rules`, disambiguated
/// among the moves the rules allow there. The move must be one of them.
std::string VariantSanMove(const VariantPosition& position, const Rules& rules,
                           const VariantMove& move);

/// The move of the side to move named by `text` (SAN as ParseMove takes it, "O-O"/"0-0" and
/// "O-O-O"/"0-0-0" too, or long algebraic) when the rules allow it in `position`, else nothing.
/// A promotion's letter may be in either case ("e8=N", "e8k"); a promotion without one is
/// ambiguous when the rules allow more than one piece. Castling is never "Kg1".
std::optional<VariantMove> ParseVariantSan(const VariantPosition& position, const Rules& rules,
                                           std::string_view text);
