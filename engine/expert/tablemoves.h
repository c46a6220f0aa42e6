// The Expert's use of the endgame tables: the score of a position found there, on the search's
// scale, and the root's moves ordered by the tables with each one's line of best moves.
#pragma once

#include <optional>
#include <vector>

#include "engine/expert/position.h"
#include "engine/tables/tableset.h"

namespace expert {

/// The score of `pos` for its side to move at `ply` from the root, nullopt when it has more
/// than `maxPieces` pieces or is in no table. A win past the search's longest line still
/// scores as a proven win.
std::optional<int> TableScore(const tables::TableSet& tables, const Position& pos, int variant,
                              int ply, int maxPieces);

struct TableLine {
    int score;              ///< from the root's side, at ply 0
    std::vector<Move> line; ///< the root's move, then each side's best by the tables
};

/// The root's moves in `root` by the tables' scores, the best first (in the list's order among
/// equal ones); empty when the root is not in the tables. `pos` is left as it was.
std::vector<TableLine> TableLines(const tables::TableSet& tables, Position& pos, int variant,
                                  int maxPieces, const MoveBuffer& root);

} // namespace expert
