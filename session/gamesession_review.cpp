// The review the game session keeps with the record it reviewed.
#include "session/gamesession.h"

// The result does not count: a review of the moves still holds once the game has ended.
bool GameSession::KeepReview(const GameRecord& reviewed, GameReview review) {
    if (!IsSameGame(reviewed, record_.Game())) return false;
    review_ = KeptReview{reviewed, std::move(review)};
    return true;
}

// Every change of the record (a move, Undo, a new or set-up game) leaves other moves than
// those reviewed, so the comparison alone drops the review.
const GameReview* GameSession::Review() const {
    if (!review_ || !IsSameGame(review_->game, record_.Game())) return nullptr;
    return &review_->review;
}

std::vector<PgnMoveNote> GameSession::GameNotes() const {
    const GameReview* review = Review();
    if (!review) return {};
    return ReviewNotes(record_.Game(), *review);
}
