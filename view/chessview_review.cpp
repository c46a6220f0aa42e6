// Review game: the game in the move list reviewed away from the window, and the review kept
// by the session with the record it reviewed.
#include "platform/messageboxes.h"
#include "platform/repaint.h"
#include "platform/seams.h"
#include "view/chessview.h"

void CChessView::SetReviewFunction(GameReviewer::ReviewFunction review) {
    reviewer_.SetReviewFunction(std::move(review));
}

void CChessView::OnGameReview() {
    // The review and the computer's thought would share the machine, and a move played
    // meanwhile would leave the review behind.
    if (IsThinking() || session_.IsTicking() || reviewer_.IsReviewing()) return;
    const GameRecord& game = session_.Record().Game();
    // Why there is no review, in a box over stopped clocks.
    const auto refuse = [this](const QString& why) {
        session_.HoldClock();
        Platform().messageBoxes->ShowGameMessage(this, why);
        session_.ReleaseClock();
        FollowClock();
    };
    if (game.Moves().empty())
        return refuse(QStringLiteral("There is nothing to review: the game has no move yet."));
    if (game.OnlineGameRules())
        return refuse(QStringLiteral("The review knows King must die and All must die only."));
    // Nobody moves while the dialog is up: the clocks stand still.
    session_.HoldClock();
    FollowClock();
    reviewer_.Start(game, session_.GameVariant(),
                    [this](const GameRecord& reviewed, std::optional<GameReview> review) {
                        session_.ReleaseClock();
                        FollowClock();
                        if (review && session_.KeepReview(reviewed, std::move(*review)))
                            emit ReviewChanged();
                    });
}
