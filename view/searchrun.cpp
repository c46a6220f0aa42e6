/*
 * Cancels a search by setting a flag, repeating stop requests, then waiting for the worker.
 */
#include "view/searchrun.h"

#include <chrono>
#include <thread>

#include "platform/worker.h"

void CallOff(SearchRun& run, expert::Searcher& searcher, Worker& worker) {
    CallOff(run, [&searcher] { searcher.Stop(); }, worker);
}

void CallOff(SearchRun& run, const std::function<void()>& stopSearch, Worker& worker) {
    run.cancelled = true;
    // Skipped if the run hasn't started, leaving `cancelled` as its only signal.
    while (run.started && !run.ended) {
        stopSearch();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.Wait();
}
