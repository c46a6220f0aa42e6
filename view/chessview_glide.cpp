// Animate moves: the computer's reply and the moves of Undo and Redo glide from the picture last
// shown to the game's board, one after the other, on a frame timer of their own.
#include "platform/repaint.h"
#include "view/chessview.h"

namespace {

constexpr int FramePeriodMs = 15; // about the refresh of a desktop screen

} // namespace

void CChessView::SetAnimateMoves(bool on) {
    animate_ = on;
    if (!on) FinishGlide();
}

void CChessView::NoteShown() {
    shownBoard_ = GetBoard();
    shownMoves_ = Record().Game().Moves();
}

// Autoplay moves on its own ticks and pauses between them; it is shown as it always was.
void CChessView::StartGlide() {
    if (!animate_ || session_.IsTicking()) return;
    std::vector<GlideStep> steps =
        GlidesBetween(shownBoard_, shownMoves_, GetBoard(), Record().Game().Moves());
    if (steps.empty()) return;
    glide_.Start(std::move(steps), clock_->NowMs());
    glideTimer_.Start(FramePeriodMs);
}

void CChessView::FinishGlide() {
    if (!glide_.IsRunning() && !glideTimer_.IsRunning()) return;
    glide_.Finish();
    glideTimer_.Stop();
    InvalidateWithoutErasing(this);
}

void CChessView::OnGlideFrame() {
    if (!glide_.Advance(clock_->NowMs())) glideTimer_.Stop();
    InvalidateWithoutErasing(this);
}
