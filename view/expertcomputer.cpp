/*
 * Hands the session's requests to an ExpertPlayer made on first use, and shows the wait cursor
 * from before a search starts until its move arrives or Stop drops it.
 */
#include "view/expertcomputer.h"

#include <QWidget>

#include "platform/boardcursor.h"
#include "view/expertplayer.h"

ExpertComputer::ExpertComputer(QWidget* view) : view_(view) {}

ExpertComputer::~ExpertComputer() { Shutdown(); }

void ExpertComputer::Think(const Board& board, int side, int variant,
                           std::function<void(PackedMove)> done) {
    if (beforeThink_) beforeThink_();
    ShowWaitCursorOver(view_);
    Player().Think(board, side, variant, [this, done = std::move(done)](PackedMove move) {
        // Before done, which may start the next thought and show the cursor again.
        EndWaitCursorOver(view_);
        done(move);
    });
}

void ExpertComputer::ThinkOnline(const VariantPosition& position, const Rules& rules,
                                 std::vector<PositionKey> earlier,
                                 std::function<void(std::optional<VariantMove>)> done) {
    if (beforeThink_) beforeThink_();
    ShowWaitCursorOver(view_);
    Player().ThinkOnline(position, rules, std::move(earlier),
                         [this, done = std::move(done)](std::optional<VariantMove> move) {
                             EndWaitCursorOver(view_);
                             done(move);
                         });
}

void ExpertComputer::Stop() {
    // A stopped search never calls done, so the cursor must end here, and only if a search had
    // shown it.
    if (!IsThinking()) return;
    player_->Stop();
    EndWaitCursorOver(view_);
}

bool ExpertComputer::IsThinking() const { return player_ && player_->IsThinking(); }

void ExpertComputer::SetLimits(const expert::Limits& limits) { Player().SetLimits(limits); }

void ExpertComputer::SetMoveBudget(int milliseconds) { Player().SetMoveBudget(milliseconds); }

void ExpertComputer::SetUsesAllCores(bool on) {
    allCores_ = on;
    // Without a player the choice is only remembered; Player() applies it on making one.
    if (player_) player_->SetThreads(on ? AllCoresButOne() : 1);
}

// Leaves player_ null, so IsThinking answers false and the destructor's repeated call does
// nothing.
void ExpertComputer::Shutdown() { player_.reset(); }

ExpertPlayer& ExpertComputer::Player() {
    if (!player_) {
        player_ = std::make_unique<ExpertPlayer>(view_);
        player_->SetThreads(allCores_ ? AllCoresButOne() : 1);
    }
    return *player_;
}
