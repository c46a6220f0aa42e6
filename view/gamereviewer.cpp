#include "view/gamereviewer.h"

#include <atomic>
#include <cassert>

#include <QProgressDialog>

#include "platform/seams.h"
#include "platform/worker.h"

// One review, shared by the thread that runs it and the event loop that takes its result.
struct GameReviewer::Run {
    GameRecord game;
    Done done;
    std::atomic<bool> cancelled{false};
    std::optional<GameReview> review; // written by the thread, read after it has ended
};

namespace {

constexpr int MillisecondsPerPosition = 500;

QString ProgressLabel(int done, int moves) {
    return QStringLiteral("Reviewing move %1 of %2").arg(std::min(done + 1, moves)).arg(moves);
}

} // namespace

GameReviewer::GameReviewer(QWidget* owner) : owner_(owner), review_(&ReviewGame) {}

GameReviewer::~GameReviewer() {
    if (run_) run_->cancelled = true; // the view is going: nobody is told
    run_.reset();
    if (worker_) worker_->Wait();
}

void GameReviewer::Start(const GameRecord& game, int variant, Done done) {
    assert(!IsReviewing() && "one review at a time");
    if (!worker_) worker_ = Platform().workers->Create();
    auto run = std::make_shared<Run>();
    run->game = game;
    run->done = std::move(done);
    run_ = run;
    const int moves = static_cast<int>(game.Moves().size());
    dialog_ = std::make_unique<QProgressDialog>(ProgressLabel(0, moves), QStringLiteral("Cancel"),
                                                0, moves, owner_->window());
    dialog_->setWindowTitle(QStringLiteral("Review game"));
    dialog_->setWindowModality(Qt::WindowModal); // the board takes no moves meanwhile
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->setValue(0);
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, owner_, [this] { Cancel(); });
    dialog_->show();
    // The progress comes from the review's thread; the dialog is told from the loop.
    auto progress = [this, run, owner = owner_](int doneCount, int total) {
        PostToLoop(owner, [this, run, doneCount, total] { ShowProgress(run, doneCount, total); });
        return !run->cancelled.load();
    };
    // A review cancelled before it began stops at its first report.
    auto job = [run, variant, review = review_, progress] {
        run->review = review(run->game, variant,
                             ReviewOptions{.millisecondsPerPosition = MillisecondsPerPosition},
                             progress);
    };
    worker_->Start(std::move(job), owner_, [this, run] { Finish(run); });
}

void GameReviewer::ShowProgress(const std::shared_ptr<Run>& run, int done, int total) {
    // A modal dialog's setValue runs the event loop, which may bring the next report or the end.
    if (run != run_ || !dialog_ || total <= 0 || updating_) return;
    updating_ = true;
    const int moves = static_cast<int>(run->game.Moves().size());
    dialog_->setLabelText(ProgressLabel(done * moves / total, moves));
    dialog_->setMaximum(total);
    dialog_->setValue(std::min(done, total));
    updating_ = false;
}

void GameReviewer::CloseDialog() {
    // Later: the dialog may be in its own signal or in setValue's loop.
    if (!dialog_) return;
    dialog_->hide();
    dialog_.release()->deleteLater();
}

void GameReviewer::Cancel() {
    if (!run_) return;
    const std::shared_ptr<Run> run = std::move(run_);
    run->cancelled = true;
    CloseDialog();
    run->done(run->game, std::nullopt);
}

void GameReviewer::Finish(const std::shared_ptr<Run>& run) {
    if (run != run_) return; // cancelled: its result, if any, is dropped
    run_.reset();
    CloseDialog();
    run->done(run->game, std::move(run->review));
}
