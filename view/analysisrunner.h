// The live analysis's search: an Expert searcher of its own on a worker thread, apart from
// the one that plays, with each finished iteration's lines handed to the user-interface thread;
// before it, the solver looks for a forced win within a small budget.
#pragma once

#include <functional>
#include <memory>

#include "engine/expert/expertsearch.h"
#include "engine/solver/solver.h"
#include "engine/rules/board.h"

class QObject;
class Worker;
struct SearchRun;

class AnalysisRunner {
  public:
    /// Lines are delivered through `receiver`'s event loop; it must outlive the runner.
    explicit AnalysisRunner(QObject* receiver);
    /// Stops a search still running and waits for it: nothing is delivered afterwards.
    ~AnalysisRunner();
    AnalysisRunner(const AnalysisRunner&) = delete;
    AnalysisRunner& operator=(const AnalysisRunner&) = delete;

    /// Stops the search in progress and starts one of `board` with `side` to move; `onInfo`
    /// gets every line it reports, on the user-interface thread, until the next Start or Stop.
    /// `onProven` (if any) gets the shortest forced win of either side that the solver proves
    /// within SolveNodes a side, before the first line.
    void Start(const Board& board, int side, int variant,
               std::function<void(const expert::Info&)> onInfo,
               std::function<void(const solver::SolveResult&)> onProven = {});
    /// Ends the search within a few milliseconds; lines already on their way are dropped.
    void Stop();
    /// True from Start until Stop, or until the search has ended on its own (solved, or at the
    /// limits) and said so through the event loop.
    bool IsRunning() const { return running_; }
    /// True while the searching thread is inside the search.
    bool IsSearching() const;

    /// Without limits (as at start) the search runs until stopped or solved; tests bound it by
    /// nodes or depth. Three best lines are asked for, whatever the limits say.
    void SetLimits(const expert::Limits& limits);
    static constexpr int Lines = 3;
    static constexpr std::uint64_t SolveNodes = 100'000;

  private:
    QObject* receiver_;
    expert::Searcher searcher_;
    std::unique_ptr<solver::Solver> solver_; ///< made on the worker at its first use
    std::unique_ptr<Worker> worker_;
    expert::Limits limits_{.multiPv = Lines};
    std::shared_ptr<SearchRun> run_;
    // Lines and ends that carry an older number were for a position left since: dropped.
    unsigned generation_ = 0;
    bool running_ = false;
    int lastVariant_ = -1; // none yet
};
