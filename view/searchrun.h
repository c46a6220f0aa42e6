// One Expert search on a worker thread, shared by that thread and the event loop that takes its
// result: the play's reply and the live analysis both run theirs this way.
#pragma once

#include <atomic>
#include <functional>
#include <optional>

#include "engine/expert/expertsearch.h"
#include "engine/rules/board.h"
#include "engine/rules/variantposition.h"

class Worker;

struct SearchRun {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    PackedMove move = NoMove; ///< written by the thread, read after it has ended
    std::optional<VariantMove> onlineMove; ///< the same for an online game's search
};

/// Calls `run` off and returns once the worker is idle: its search has ended, or will never
/// start. A search that was just starting may not have seen the first request to stop, so it
/// is asked again until it ends.
void CallOff(SearchRun& run, expert::Searcher& searcher, Worker& worker);
/// The same for any search that `stopSearch` asks to stop.
void CallOff(SearchRun& run, const std::function<void()>& stopSearch, Worker& worker);
