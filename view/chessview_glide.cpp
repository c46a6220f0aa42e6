// Animate moves: the computer's reply and the moves of Undo and Redo glide from the picture last
// shown to the game's board, one after the other, on a frame timer of their own.
#include <algorithm>

#include "platform/repaint.h"
#include "view/chessview.h"

namespace {

constexpr int FramePeriodMs = 15; // about the refresh of a desktop screen

} // namespace

void CChessView::SetAnimateMoves(bool on) {
    animate_ = on;
    if (!on) FinishGlide();
}

// While an earlier position is shown, the picture is that position and the moves before it.
void CChessView::NoteShown() {
    shownBoard_ = session_.ShownBoard();
    const std::vector<PackedMove>& moves = Record().Game().Moves();
    shownMoves_.assign(moves.begin(),
                       moves.begin() + static_cast<std::ptrdiff_t>(
                                           std::min(session_.ShownPly(), moves.size())));
    shownCurrent_ = session_.ShowsCurrent();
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
