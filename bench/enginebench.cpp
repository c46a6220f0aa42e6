// Speed of the computer player over the bench suite, and of the move generator.
#include <benchmark/benchmark.h>

#include "engine/expert/expertsearch.h"
#include "engine/rules/movegen.h"
#include "engine/reference/search.h"
#include "engine/classic/search.h"
#include "engine/rules/settings.h"
#include "engine/solver/solver.h"
#include "tools/engine/benchsuite.h"
#include "tools/engine/boardparse.h"

namespace {

// One bench position in parsed form, holding what the searches need besides a depth.
struct Loaded {
    Board board;
    int side;
    int variant;
};

// The structure starts zeroed, then the two parsers write into it through pointers. Each benchmark
// calls this before its timed loop, so parsing is not measured.
Loaded Load(const BenchPosition& p) {
    Loaded l{};
    ParseBoardArg(p.board, &l.board);
    ParseVariantArg(p.variant, &l.variant);
    l.side = p.side;
    return l;
}

// range(0): depth, range(1): position in the bench suite.
void BM_SearchMove(benchmark::State& state) {
    // Runs once per call, not per iteration, so whatever the search keeps between calls carries
    // over from one iteration to the next.
    ResetEngineState();
    Loaded p = Load(BenchSuite[static_cast<std::size_t>(state.range(1))]);
    // SearchMove takes no variant argument, so the variant has to be set before the loop. The
    // Expert benchmarks pass theirs to Search instead.
    SetRulesVariant(p.variant);
    const int depth = static_cast<int>(state.range(0));
    state.SetLabel("position " + std::to_string(state.range(1) + 1));
    // Reset just before the loop, because both counters below are computed from the total of all
    // iterations.
    ResetSearchNodeCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchMove(&p.board, 1, p.side, depth, RootBound, 1));
    // The library divides this total by the iterations: 3 iterations with 15000 nodes in all show
    // 5000.
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(SearchNodeCount()),
                                                 benchmark::Counter::kAvgIterations);
    state.counters["nps"] =
        benchmark::Counter(static_cast<double>(SearchNodeCount()), benchmark::Counter::kIsRate);
}

// Registers one run per suite position. Depth goes first to match range(0), the index second to
// match range(1): depth 4 gives {4, 0}, {4, 1} and so on.
void SuiteArgs(benchmark::internal::Benchmark* b, int depth) {
    for (int k = 0; k < static_cast<int>(BenchSuite.size()); ++k)
        b->Args({depth, k});
}

// Apply hands its callback only the benchmark, so each lambda fixes the depth.
BENCHMARK(BM_SearchMove)->Apply([](auto* b) { SuiteArgs(b, 2); }) -> Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchMove)->Apply([](auto* b) { SuiteArgs(b, 4); }) -> Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchMove)->Apply([](auto* b) { SuiteArgs(b, 6); }) -> Unit(benchmark::kMillisecond);

// The plain reference search on the same positions, for the ratio.
void BM_ReferenceSearchMove(benchmark::State& state) {
    ResetEngineState();
    Loaded p = Load(BenchSuite[static_cast<std::size_t>(state.range(1))]);
    SetRulesVariant(p.variant);
    const int depth = static_cast<int>(state.range(0));
    state.SetLabel("position " + std::to_string(state.range(1) + 1));
    // The reference search has its own node counter, separate from the one used above.
    reference::ResetSearchNodeCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(reference::SearchMove(&p.board, 1, p.side, depth, RootBound, 1));
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(reference::SearchNodeCount()),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReferenceSearchMove)
    ->Apply([](auto* b) { SuiteArgs(b, 4); }) -> Unit(benchmark::kMillisecond);
// One iteration only at this depth; otherwise the library would choose the repeat count itself.
BENCHMARK(BM_ReferenceSearchMove)
    ->Apply([](auto* b) { SuiteArgs(b, 6); }) -> Iterations(1) -> Unit(benchmark::kMillisecond);

// All eight positions, both sides, per iteration.
void BM_GenerateMoves(benchmark::State& state) {
    std::vector<Loaded> positions;
    for (const BenchPosition& p : BenchSuite)
        positions.push_back(Load(p));
    // Reused by every call, so its construction stays outside the timing.
    MoveList list;
    std::int64_t moves = 0;
    for (auto _ : state) {
        for (const Loaded& p : positions)
            for (int side : {1, 2}) {
                // The result is the index of the last move, so the count is one more: 19 means 20
                // moves, and -1 adds nothing.
                const int last = GenerateMoves(&p.board, list, side);
                benchmark::DoNotOptimize(list);
                moves += last + 1;
            }
    }
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_GenerateMoves);

// The Expert search on the same positions: a fixed node budget gives its speed, a 100 ms budget
// the depth it completes in that time.
void BM_ExpertNodes(benchmark::State& state) {
    // Here range(0) is the position; the budget is fixed in the code.
    Loaded p = Load(BenchSuite[static_cast<std::size_t>(state.range(0))]);
    state.SetLabel("position " + std::to_string(state.range(0) + 1));
    expert::Searcher searcher(16);
    // A search that proves a win ends before its budget; count what it really visited.
    double nodes = 0;
    for (auto _ : state) {
        // Each report overwrites this, leaving the node count of the search's final report.
        std::uint64_t last = 0;
        benchmark::DoNotOptimize(searcher.Search(p.board, p.side, p.variant, {.nodes = 1000000}, {},
                                                 [&](const expert::Info& i) { last = i.nodes; }));
        nodes += static_cast<double>(last);
    }
    state.counters["nps"] = benchmark::Counter(nodes, benchmark::Counter::kIsRate);
}
// DenseRange includes both ends, hence the size minus one.
BENCHMARK(BM_ExpertNodes)
    ->DenseRange(0, static_cast<int>(BenchSuite.size()) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_ExpertDepthIn100ms(benchmark::State& state) {
    Loaded p = Load(BenchSuite[static_cast<std::size_t>(state.range(0))]);
    state.SetLabel("position " + std::to_string(state.range(0) + 1));
    expert::Searcher searcher(16);
    int depth = 0;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        // Cleared in every iteration, so that no search starts from the results of the previous
        // one. The clearing is part of the measured time.
        searcher.Clear();
        searcher.Search(p.board, p.side, p.variant, {.milliseconds = 100}, {},
                        [&](const expert::Info& i) {
                            depth = i.depth;
                            nodes = i.nodes;
                        });
    }
    // Depth and nodes are plain values from the last report received, not averages over the
    // iterations.
    state.counters["depth"] = depth;
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ExpertDepthIn100ms)
    ->DenseRange(0, static_cast<int>(BenchSuite.size()) - 1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The solver: nodes per second from the start of each rule (0 King must die, 1 All must die)
// at a budget of 1 M nodes, the table cleared each time, and the nodes and time it takes to
// prove 1. Nf3 lost under King must die.
void BM_SolverStart(benchmark::State& state) {
    Board board;
    SetStartPosition(&board);
    const int variant = state.range(0) == 0 ? KingMustDie : AllMustDie;
    solver::Solver solver(256);
    double nodes = 0;
    for (auto _ : state) {
        solver.Clear();
        nodes += static_cast<double>(solver.Solve(board, Side2, variant, {.nodes = 1000000}).nodes);
    }
    state.counters["nps"] = benchmark::Counter(nodes, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverStart)->DenseRange(0, 1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SolverProvesNf3Lost(benchmark::State& state) {
    Board board;
    SetStartPosition(&board);
    ApplyMove(&board, MakeMove(6, 7, 5, 5)); // g1-f3
    solver::Solver solver(256);
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        solver.Clear();
        const solver::SolveResult won = solver.Solve(board, Side1, KingMustDie, {.nodes = 10000000});
        if (won.verdict != solver::Verdict::Win) state.SkipWithError("not proven");
        nodes = won.nodes;
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolverProvesNf3Lost)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
