// What the window shows of a game's review: the marks after the moves, the better line of a
// marked move, each side's count of marks and the evaluation as the graph plots it.
#pragma once

#include <cstddef>

#include <QString>

#include "engine/analysis/review.h"
#include "engine/notation/gamerecord.h"

/// "?!", "?" or "??"; empty for an unmarked move.
QString MarkText(MoveMark mark);

/// The mark of the move `ply` (0 the first) in `review`, None when it has none.
MoveMark MarkOf(const GameReview* review, std::size_t ply);

/// For a marked move, the Expert's better move with its line in numbered SAN, e.g.
/// "Better: 12... Nf3 e6 13. Nxe5"; empty for an unmarked move.
QString BetterLineText(const GameRecord& game, const GameReview& review, std::size_t ply);

/// "White: 1 ?!, 0 ?, 1 ??  Black: 0 ?!, 2 ?, 0 ??".
QString ReviewSummary(const GameRecord& game, const GameReview& review);

/// Largest advantage the graph shows, in pawns; a proven win sits at this height.
constexpr double GraphPawnLimit = 5.0;

/// The height of a position on the graph: pawns from White's side, clamped at the limit,
/// and a proven win at the limit of the side that wins.
double GraphPawns(const Evaluation& evaluation);
