#include "view/expertplayer.h"

#include <algorithm>
#include <cassert>
#include <thread>

#include "engine/tables/tableset.h"
#include "platform/seams.h"
#include "platform/worker.h"
#include "view/searchrun.h"

int AllCoresButOne() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
}

ExpertPlayer::ExpertPlayer(QObject* receiver)
    : receiver_(receiver), worker_(Platform().workers->Create()) {}

ExpertPlayer::~ExpertPlayer() { Stop(); }

void ExpertPlayer::Think(const Board& board, int side, int variant,
                         std::function<void(PackedMove)> done) {
    assert(!thinking_ && "one search at a time");
    const unsigned generation = ++generation_;
    thinking_ = true;
    run_ = std::make_shared<SearchRun>();
    // The table does not tell the two rules apart: what was learnt under the other is forgotten.
    const bool forget = variant != lastVariant_;
    lastVariant_ = variant;
    // The clock's budget is for one move: a hint or an autoplay move after it has the limits.
    const expert::Limits limits = budget_ > 0 ? expert::Limits{.milliseconds = budget_} : limits_;
    budget_ = 0;
    const int threads = limits.milliseconds > 0 ? threads_ : 1;
    // The game has no draw by repetition, so the search is given no earlier positions.
    auto job = [this, board, side, variant, limits, forget, threads, run = run_] {
        run->started = true;
        if (forget) searcher_.Clear();
        searcher_.SetTables(tables::DefaultTables()); // the endgame tables, when there are any
        searcher_.SetThreads(threads); // here, on the worker: never during a search
        if (!run->cancelled) run->move = searcher_.Search(board, side, variant, limits);
        run->ended = true;
    };
    auto finished = [this, generation, run = run_, done = std::move(done)] {
        if (generation != generation_) return;
        thinking_ = false;
        done(run->move);
    };
    worker_->Start(std::move(job), receiver_, std::move(finished));
}

void ExpertPlayer::ThinkOnline(const VariantPosition& position, const Rules& rules,
                               std::vector<PositionKey> earlier,
                               std::function<void(std::optional<VariantMove>)> done) {
    assert(!thinking_ && "one search at a time");
    const unsigned generation = ++generation_;
    thinking_ = true;
    run_ = std::make_shared<SearchRun>();
    const expert::Limits limits = budget_ > 0 ? expert::Limits{.milliseconds = budget_} : limits_;
    budget_ = 0;
    auto job = [this, position, rules, limits, earlier = std::move(earlier), run = run_] {
        run->started = true;
        onlineSearcher_.SetTables(tables::DefaultTables()); // the same tables, where they hold
        if (!run->cancelled)
            run->onlineMove = onlineSearcher_.Search(position, rules, limits, earlier);
        run->ended = true;
    };
    auto finished = [this, generation, run = run_, done = std::move(done)] {
        if (generation != generation_) return;
        thinking_ = false;
        done(run->onlineMove);
    };
    worker_->Start(std::move(job), receiver_, std::move(finished));
}

void ExpertPlayer::Stop() {
    if (!thinking_) return;
    CallOff(
        *run_,
        [this] {
            searcher_.Stop();
            onlineSearcher_.Stop();
        },
        *worker_);
    ++generation_;
    thinking_ = false;
}
