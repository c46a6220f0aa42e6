#include "engine/analysis/review.h"

int GameReview::Count(int, MoveMark) const { return 0; }

std::optional<GameReview> ReviewGame(const GameRecord& game, int, const ReviewOptions&,
                                     const std::function<bool(int, int)>&) {
    GameReview review;
    review.positions.resize(game.Moves().size() + 1);
    review.moves.resize(game.Moves().size());
    return review;
}

std::vector<PgnMoveNote> ReviewNotes(const GameRecord& game, const GameReview&) {
    return std::vector<PgnMoveNote>(game.Moves().size());
}
