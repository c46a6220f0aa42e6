// The game session's clocks: the control of the next game, the side to move's clock running,
// and the game lost on time.
#include "engine/rules/settings.h"
#include "session/gamesession.h"

void GameSession::SetTimeSource(GameClock::TimeSource now) {
    clock_ = GameClock(std::move(now));
    clock_.Reset(nextControl_);
    RunClock();
}

Changes GameSession::SetTimeControl(const TimeControl& control) {
    const Changes shown = ShowCurrent();
    nextControl_ = control;
    // The board shows a game without a move (the record may still keep the finished one).
    const bool unplayed = record_.KeepsFinishedGame() || record_.Game().Moves().empty();
    if (!unplayed || ticking_) return shown;
    clock_.Reset(control);
    RunClock();
    return shown;
}

void GameSession::RunClock() { clock_.Run(ClockMayRun() ? SideToMove() : 0); }

Changes GameSession::CheckFlag() {
    if (!ClockMayRun()) return {};
    const int flagged = clock_.FlaggedSide();
    if (flagged == 0) return {};
    Changes changes = CancelSearch();
    const int winner = OpponentOf(flagged);
    SetWinner(winner);
    return changes |
           FinishGame(winner == Side1 ? "Time is up: Black wins!" : "Time is up: White wins!");
}

void GameSession::HoldClock() {
    ++clockHolds_;
    RunClock();
}

void GameSession::ReleaseClock() {
    if (clockHolds_ > 0) --clockHolds_;
    RunClock();
}
