#include "view/analysisrunner.h"


#include <QObject>

#include "engine/tables/tableset.h"
#include "platform/seams.h"
#include "platform/worker.h"
#include "view/searchrun.h"

AnalysisRunner::AnalysisRunner(QObject* receiver)
    : receiver_(receiver), worker_(Platform().workers->Create()) {}

AnalysisRunner::~AnalysisRunner() { Stop(); }

void AnalysisRunner::SetLimits(const expert::Limits& limits) {
    limits_ = limits;
    limits_.multiPv = Lines;
}

bool AnalysisRunner::IsSearching() const { return run_ && run_->started && !run_->ended; }

void AnalysisRunner::Start(const Board& board, int side, int variant,
                           std::function<void(const expert::Info&)> onInfo,
                           std::function<void(const solver::SolveResult&)> onProven) {
    Stop();
    const unsigned generation = ++generation_;
    running_ = true;
    run_ = std::make_shared<SearchRun>();
    // The table does not tell the two rules apart: what was learnt under the other is forgotten.
    const bool forget = variant != lastVariant_;
    lastVariant_ = variant;
    // Each line is copied into its own queued call: the search goes on while the window reads.
    auto deliver = [this, generation, onInfo](const expert::Info& info) {
        PostToLoop(receiver_, [this, generation, onInfo, info] {
            if (generation == generation_ && running_) onInfo(info);
        });
    };
    auto prove = [this, generation, onProven](const solver::SolveResult& won) {
        PostToLoop(receiver_, [this, generation, onProven, won] {
            if (generation == generation_ && running_) onProven(won);
        });
    };
    auto job = [this, board, side, variant, limits = limits_, forget, run = run_, deliver, prove,
                solve = static_cast<bool>(onProven)] {
        run->started = true;
        if (forget) searcher_.Clear();
        searcher_.SetTables(tables::DefaultTables()); // the endgame tables, when there are any
        if (solve && !run->cancelled) {
            // Stopped as the search is: CallOff raises `cancelled` first.
            if (!solver_) solver_ = std::make_unique<solver::Solver>(16);
            const solver::SolveResult won = solver::SolveEither(
                *solver_, board, side, variant, {.nodes = SolveNodes, .stop = &run->cancelled}, true);
            if (won.verdict == solver::Verdict::Win && !run->cancelled) prove(won);
        }
        if (!run->cancelled) searcher_.Search(board, side, variant, limits, {}, deliver);
        run->ended = true;
    };
    auto finished = [this, generation] {
        if (generation == generation_) running_ = false;
    };
    worker_->Start(std::move(job), receiver_, std::move(finished));
}

void AnalysisRunner::Stop() {
    if (!running_) return;
    CallOff(*run_, searcher_, *worker_);
    ++generation_;
    running_ = false;
}
