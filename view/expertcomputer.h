// The Expert player as the game session's computer player: its search on a worker thread,
// with the wait cursor over the board while it thinks.
#pragma once

#include <functional>
#include <memory>

#include "engine/expert/expertsearch.h"
#include "session/computerplayer.h"

class ExpertPlayer;
class QWidget;

class ExpertComputer : public ComputerPlayer {
  public:
    /// Moves come back through `view`'s event loop; the cursor over it shows the thought.
    explicit ExpertComputer(QWidget* view);
    ~ExpertComputer() override;
    ExpertComputer(const ExpertComputer&) = delete;
    ExpertComputer& operator=(const ExpertComputer&) = delete;

    void Think(const Board& board, int side, int variant,
               std::function<void(PackedMove)> done) override;
    void ThinkOnline(const VariantPosition& position, const Rules& rules,
                     std::vector<PositionKey> earlier,
                     std::function<void(std::optional<VariantMove>)> done) override;
    void Stop() override;
    bool IsThinking() const override;
    void SetMoveBudget(int milliseconds) override;

    /// Makes the player now, with its table, rather than at its first move.
    void Prepare() { Player(); }
    void SetLimits(const expert::Limits& limits);
    /// Every core but one for the timed searches, or one thread (see ExpertPlayer::SetThreads).
    void SetUsesAllCores(bool on);
    bool UsesAllCores() const { return allCores_; }
    /// Called at the start of every Think, before the search does.
    void SetBeforeThink(std::function<void()> beforeThink) { beforeThink_ = std::move(beforeThink); }
    /// Stops the search and lets the player go, before the view's own members do: they still
    /// send the view events, which ask whether it thinks.
    void Shutdown();

  private:
    ExpertPlayer& Player();

    QWidget* view_;
    std::unique_ptr<ExpertPlayer> player_; // made at the first use of Expert
    std::function<void()> beforeThink_;
    bool allCores_ = true;
};
