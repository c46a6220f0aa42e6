// The endgame tables in the online games. Where a side wins by losing all its pieces or by
// having no move, and captures are compulsory (Antichess, Giveaway), a position without pawns
// and without castling rights plays out as under All must die: the other rules (en passant,
// promotions, castling) need a pawn or a right to matter, and the draws by repetition and by
// fifty moves only turn results into draws. So the All must die tables give its result, but
// for a win or loss longer than what the fifty-move rule leaves of the game.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/rules/board.h"
#include "engine/rules/rules.h"
#include "engine/rules/variantposition.h"
#include "engine/tables/tableset.h"

namespace expert {

class VariantBoard;

/// Whether the All must die tables hold under `rules` (for positions without pawns or castling
/// rights); Suicide's count of pieces at the end, for one, does not.
bool TablesHoldUnder(const Rules& rules);

/// The result for `side` to move on `board` under `rules`, nullopt when the tables do not hold
/// there: rules they do not hold under, a pawn or a castling right on the board, more than
/// `maxPieces` pieces, no table, or (under the fifty-move rule) a win that takes more plies
/// than the `halfMoveClock` leaves before the draw. Such a win is sure only within them: the
/// tables' line may wait longer than that for its next capture.
std::optional<tables::TableResult> VariantTableResult(const tables::TableSet& tables,
                                                      const Board& board, int side,
                                                      std::uint8_t castling, int halfMoveClock,
                                                      const Rules& rules, int maxPieces);
std::optional<tables::TableResult> VariantTableResult(const tables::TableSet& tables,
                                                      const VariantPosition& position,
                                                      const Rules& rules, int maxPieces);
std::optional<tables::TableResult> VariantTableResult(const tables::TableSet& tables,
                                                      const VariantBoard& board, int maxPieces);

} // namespace expert
