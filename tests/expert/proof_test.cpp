// The proof search before a timed search: it plays a forced win the search alone misses, and
// the moves it leaves out of the root are lost by force.
#include "engine/expert/rootproof.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/expert/expertsearch.h"
#include "engine/notation/fen.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"
#include "engine/solver/solver.h"

namespace {

// After 1. c3 h6 2. Nf3 Nc6 3. e4 a5, All must die: White wins in 16 by offering piece after
// piece (4. Ba6 Rxa6 5. Ng5 hxg5 6. Qh5 ...), which a search of a second does not see.
constexpr const char* WonForWhite = "r1bqkbnr/1pppppp1/2n4p/p7/4P3/2P2N2/PP1P1PPP/RNBQKB1R w - - 0 4";
// After 1. c3 h6 2. Nf3 Nc6, White to move: 3. e4 lets Black win in 16 (3... b5 4. Bxb5 d6 ...).
constexpr const char* BeforeTheMistake = "r1bqkbnr/ppppppp1/2n4p/8/8/2P2N2/PP1PPPPP/RNBQKB1R w - - 2 3";
constexpr PackedMove E2E4 = MakeMove(4, 6, 4, 4);

FenPosition Read(const char* fen) {
    const auto read = ReadFen(fen);
    EXPECT_TRUE(std::holds_alternative<FenPosition>(read)) << fen;
    return std::get<FenPosition>(read);
}

// On one thread the proof comes before the search; with more it runs on a thread of its own
// beside the search. Either way the forced win is found, played and reported.
TEST(ProofSearch, ATimedSearchPlaysTheForcedWin) {
    for (const int threads : {1, 2, 3}) {
        SCOPED_TRACE(threads);
        const FenPosition won = Read(WonForWhite);
        expert::Searcher searcher;
        searcher.SetThreads(threads);
        std::vector<expert::Info> infos;
        const PackedMove move =
            searcher.Search(won.board, won.sideToMove, AllMustDie, {.milliseconds = 2000}, {},
                            [&](const expert::Info& info) { infos.push_back(info); });
        ASSERT_NE(move, NoMove);
        ASSERT_FALSE(infos.empty());
        EXPECT_GT(infos.back().mateIn, 0) << "a proven win is reported as one";
        EXPECT_EQ(infos.back().pv.front(), move);
        Board after = won.board;
        ApplyMove(&after, move);
        solver::Solver check(16);
        EXPECT_EQ(check.Solve(after, Side1, AllMustDie, {.nodes = 2'000'000}, Side2).verdict,
                  solver::Verdict::Win);
    }
}

TEST(ProofSearch, MovesLeftOutOfTheRootAreLostByForce) {
    const FenPosition before = Read(BeforeTheMistake);
    PackedMove list[MoveListCapacity];
    const int count = GenerateMoves(&before.board, list, Side2);
    const std::vector<PackedMove> moves(list, list + count);
    solver::Solver prover(16);
    const std::vector<bool> lost =
        expert::ProvenLosses(prover, before.board, Side2, AllMustDie, moves, 5000, 20'000, nullptr);
    ASSERT_EQ(lost.size(), moves.size());
    const auto at = std::find(moves.begin(), moves.end(), E2E4) - moves.begin();
    ASSERT_LT(at, count);
    EXPECT_TRUE(lost[at]) << "3. e4 loses by force";
    solver::Solver check(16);
    for (int i = 0; i < count; ++i) {
        if (!lost[i]) continue;
        Board after = before.board;
        ApplyMove(&after, moves[i]);
        EXPECT_EQ(check.Solve(after, Side1, AllMustDie, {.nodes = 2'000'000}, Side1).verdict,
                  solver::Verdict::Win)
            << "move " << i;
    }
    EXPECT_LT(std::count(lost.begin(), lost.end(), true), count) << "not every move loses";

    expert::Searcher searcher;
    EXPECT_NE(searcher.Search(before.board, Side2, AllMustDie, {.milliseconds = 2000}), E2E4);
}

// A searcher that has searched by time alone before (and so holds a proof search's table)
// searches under a node limit exactly as a new one does: no root move is left out there.
TEST(ProofSearch, ANodeLimitedSearchAfterATimedOneIsTheSameAsAlone) {
    const FenPosition before = Read(BeforeTheMistake);
    const expert::Limits limited{.nodes = 20'000, .milliseconds = 8'000};
    const auto lastInfo = [&](expert::Searcher& searcher) {
        expert::Info last;
        searcher.Search(before.board, Side2, AllMustDie, limited, {},
                        [&](const expert::Info& info) { last = info; });
        return last;
    };
    expert::Searcher fresh, used;
    used.Search(before.board, Side2, AllMustDie, {.milliseconds = 200});
    used.Clear();
    const expert::Info alone = lastInfo(fresh), after = lastInfo(used);
    EXPECT_EQ(after.depth, alone.depth);
    EXPECT_EQ(after.nodes, alone.nodes);
    EXPECT_EQ(after.pv, alone.pv);
}

// The proof search answers the caller's stop flag as the search does: with ten minutes to
// think, a flag raised before the search begins ends it at once (not after the proof's share).
TEST(ProofSearch, TheCallersStopFlagEndsItToo) {
    Board start;
    SetStartPosition(&start);
    expert::Searcher searcher;
    const std::atomic<bool> raised{true};
    searcher.SetStopFlag(&raised);
    const auto began = std::chrono::steady_clock::now();
    const PackedMove move = searcher.Search(start, Side2, AllMustDie, {.milliseconds = 600'000});
    const auto took = std::chrono::steady_clock::now() - began;
    PackedMove list[MoveListCapacity];
    const int count = GenerateMoves(&start, list, Side2);
    EXPECT_NE(std::find(list, list + count, move), list + count);
    EXPECT_LT(took, std::chrono::seconds(30)) << "the proof search ran on past the flag";
}

// Beside the search the proof thread keeps it from 3. e4 (by White's own forced win), and where
// nothing is proven in time it goes on to each root move's check, whose findings the search
// reads between iterations (a race there fails the ThreadSanitizer run).
TEST(ProofSearch, WithThreadsTheProofsRunBesideTheSearch) {
    for (const int threads : {2, 3}) {
        SCOPED_TRACE(threads);
        expert::Searcher searcher;
        searcher.SetThreads(threads);
        const FenPosition before = Read(BeforeTheMistake);
        EXPECT_NE(searcher.Search(before.board, Side2, AllMustDie, {.milliseconds = 2000}), E2E4);

        Board start;
        SetStartPosition(&start);
        const PackedMove opening = searcher.Search(start, Side2, AllMustDie, {.milliseconds = 400});
        PackedMove list[MoveListCapacity];
        const int count = GenerateMoves(&start, list, Side2);
        EXPECT_NE(std::find(list, list + count, opening), list + count);
    }
}

} // namespace
