// The Expert level's player: its own search, thinking on a worker thread while the window
// goes on, with the move handed back to the user-interface thread.
#pragma once

#include <functional>
#include <memory>

#include "engine/rules/board.h"
#include "engine/expert/expertsearch.h"
#include "engine/expert/variantsearch.h"

class QObject;
class Worker;
struct SearchRun;

/// Every core of the machine but one, for the window to stay quick; at least one.
int AllCoresButOne();

class ExpertPlayer {
  public:
    /// Results are delivered through `receiver`'s event loop; it must outlive the player.
    explicit ExpertPlayer(QObject* receiver);
    /// Stops a search still running and waits for it: nothing is delivered afterwards.
    ~ExpertPlayer();
    ExpertPlayer(const ExpertPlayer&) = delete;
    ExpertPlayer& operator=(const ExpertPlayer&) = delete;

    /// Starts searching the move `side` should play on a copy of `board`; `done` gets it (-1
    /// when the side has no move) on the user-interface thread, unless Stop() comes first.
    /// Not while IsThinking().
    void Think(const Board& board, int side, int variant, std::function<void(PackedMove)> done);
    /// The same for an online game's position under `rules`, with the keys of the game's
    /// earlier positions; `done` gets nothing when the side has no move.
    void ThinkOnline(const VariantPosition& position, const Rules& rules,
                     std::vector<PositionKey> earlier,
                     std::function<void(std::optional<VariantMove>)> done);
    /// True from Think until its move is delivered or dropped.
    bool IsThinking() const { return thinking_; }
    /// Ends the search within a few milliseconds and drops its move, which may already be on
    /// its way.
    void Stop();

    /// One second a move, unless a test or a measurement asks for other limits.
    void SetLimits(const expert::Limits& limits) { limits_ = limits; }
    /// The next Think alone takes `milliseconds` in place of the limits (0: the limits).
    void SetMoveBudget(int milliseconds) { budget_ = milliseconds; }
    /// The threads of the searches limited by time, from the next Think on (also while one
    /// thinks); those bounded by nodes or depth alone run on one, so that they are repeatable.
    void SetThreads(int count) { threads_ = count; }

  private:
    QObject* receiver_;
    expert::Searcher searcher_;
    expert::VariantSearcher onlineSearcher_;
    std::unique_ptr<Worker> worker_;
    expert::Limits limits_{.milliseconds = 1000};
    int budget_ = 0;
    int threads_ = 1;
    std::shared_ptr<SearchRun> run_;
    // Each search has its number; a move whose number is not the newest was for a game that
    // has changed since, and is dropped.
    unsigned generation_ = 0;
    bool thinking_ = false;
    int lastVariant_ = -1; // none yet
};
