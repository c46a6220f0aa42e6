// The review of a game on a worker thread while the window goes on, with a progress dialog
// ("Reviewing move N of M") whose Cancel stops it.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/analysis/review.h"
#include "engine/notation/gamerecord.h"

class QProgressDialog;
class QWidget;
class Worker;

class GameReviewer {
  public:
    /// Runs a review: ReviewGame, or a test's own.
    using ReviewFunction = std::function<std::optional<GameReview>(
        const GameRecord&, int, const ReviewOptions&, const std::function<bool(int, int)>&)>;
    /// Called once a review is over, on the user-interface thread: with the game reviewed and
    /// its review, or with none when it was cancelled.
    using Done = std::function<void(const GameRecord&, std::optional<GameReview>)>;

    /// The dialog is modal over `owner`'s window, and the results come through its event loop;
    /// it must outlive the reviewer.
    explicit GameReviewer(QWidget* owner);
    /// Cancels a review still running and waits for it: nothing is delivered afterwards.
    ~GameReviewer();
    GameReviewer(const GameReviewer&) = delete;
    GameReviewer& operator=(const GameReviewer&) = delete;

    void SetReviewFunction(ReviewFunction review) { review_ = std::move(review); }
    /// Starts reviewing `game` under `variant` with the progress dialog up; `done` follows.
    /// Not while IsReviewing().
    void Start(const GameRecord& game, int variant, Done done);
    /// True from Start until the review is delivered or cancelled.
    bool IsReviewing() const { return static_cast<bool>(run_); }
    /// The progress dialog while a review runs, else null.
    QProgressDialog* Progress() const { return dialog_.get(); }
    /// What Cancel in the dialog does: the review stops at its next position, and `done` gets
    /// no review at once.
    void Cancel();

  private:
    struct Run;
    void ShowProgress(const std::shared_ptr<Run>& run, int done, int total);
    void Finish(const std::shared_ptr<Run>& run);
    void CloseDialog();

    QWidget* owner_;
    ReviewFunction review_;
    std::unique_ptr<Worker> worker_;
    std::unique_ptr<QProgressDialog> dialog_;
    std::shared_ptr<Run> run_;
    bool updating_ = false; ///< in the dialog's setValue
};
