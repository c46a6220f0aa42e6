// The review of a whole game: the Expert's evaluation of every position, and each move marked
// by how much it cost the side that made it, with the better move and its line.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/analysis/evaluation_text.h"
#include "engine/notation/gamerecord.h"
#include "engine/notation/pgn.h"

enum class MoveMark { None, Inaccuracy, Mistake, Blunder };

struct ReviewedMove {
    MoveMark mark = MoveMark::None;
    PackedMove better = NoMove;         ///< the Expert's choice, when the move is marked
    std::vector<PackedMove> betterLine; ///< the line after `better`, `better` first
};

struct GameReview {
    std::vector<Evaluation> positions; ///< one a position, the start first: moves + 1 entries
    std::vector<ReviewedMove> moves;   ///< one a move of the game
    int firstMover = Side2;            ///< who made the first move (White unless set up)
    /// How many moves of `side` carry `mark`.
    int Count(int side, MoveMark mark) const;
};

struct ReviewOptions {
    int millisecondsPerPosition = 500;
    /// When above 0, each position is searched to this depth instead: the same review every
    /// time (tests, comparisons).
    int depthPerPosition = 0;
};

/// How far the evaluation must fall, from the mover's side, for each mark (in centipawns; a
/// pawn is 100).
inline constexpr int InaccuracyDrop = 300;
inline constexpr int MistakeDrop = 600;
inline constexpr int BlunderDrop = 1200;
/// Walking into a proven loss this short, from a position not lost, is a blunder.
inline constexpr int ShortLoss = 5;

/// Reviews every move of `game` under `variant` (RulesVariant). `progress(done, total)` comes
/// after each position searched; when it returns false the review stops and gives nothing.
std::optional<GameReview> ReviewGame(const GameRecord& game, int variant,
                                     const ReviewOptions& options,
                                     const std::function<bool(int, int)>& progress = {});

/// The review as PGN move notes: the marks as NAGs, each move's evaluation as an [%eval]
/// comment, and the better move with its line as a variation.
std::vector<PgnMoveNote> ReviewNotes(const GameRecord& game, const GameReview& review);
