// The solver: proofs of known wins walked move by move against every defence, refutations,
// agreement with a plain search of every line on small random positions, and the budget.
#include "engine/solver/solver.h"

#include <atomic>
#include <variant>

#include <gtest/gtest.h>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"
#include "engine/solver/proofcheck.h"
#include "tests/solver/exhaustive.h"

namespace {

using solver::Verdict;

FenPosition Fen(const char* text) {
    auto read = ReadFen(text);
    EXPECT_TRUE(std::holds_alternative<FenPosition>(read)) << text;
    return std::holds_alternative<FenPosition>(read) ? std::get<FenPosition>(read)
                                                     : InitialFenPosition();
}

// The line, played with the plain rules, is made of allowed moves and ends in the attacker's win.
void ExpectLineWins(const solver::SolveResult& result, Board board, int side, int variant) {
    ASSERT_FALSE(result.line.empty());
    for (const PackedMove move : result.line) {
        ASSERT_EQ(VerdictOf(board, side, variant), NoSide) << "the line goes on after the end";
        MoveList moves;
        Board copy = board;
        const int last = GenerateMoves(&copy, moves, side);
        ASSERT_NE(std::find(moves, moves + last + 1, move), moves + last + 1);
        ApplyMove(&board, move);
        side = OpponentOf(side);
    }
    EXPECT_EQ(VerdictOf(board, side, variant), result.attacker);
}

struct KnownWin {
    const char* fen;
    int variant;
    bool moverWins;   ///< else the other side wins
    int shortest;     ///< the fewest plies to the win
};

// Found by the plain search of every line (ShortestWin) among small random positions.
constexpr KnownWin KnownWins[] = {
    {"8/7k/8/8/7b/8/5r1K/8 w - - 0 1", KingMustDie, true, 2},
    {"1K6/8/8/1k6/8/4B3/8/8 w - - 0 1", KingMustDie, true, 4},
    {"3Q4/8/3N2B1/8/1P6/6kb/8/3K4 w - - 0 1", KingMustDie, true, 6},
    {"8/7k/8/3N1p2/2K2qQ1/8/8/8 w - - 0 1", KingMustDie, true, 6},
    {"7k/8/8/8/8/8/8/K6R w - - 0 1", KingMustDie, false, 1},
    {"3k4/Q7/8/8/8/8/1n2P3/K1r5 w - - 0 1", KingMustDie, false, 5},
    {"8/6P1/8/8/5K1p/k7/8/8 b - - 0 1", KingMustDie, false, 7},
    {"5k2/8/8/R7/8/3r4/8/8 w - - 0 1", AllMustDie, true, 2},
    {"1K6/8/1B2b1R1/8/8/8/5P2/N5k1 b - - 0 1", AllMustDie, true, 4},
    {"8/8/8/6N1/3R1R2/8/8/6k1 w - - 0 1", AllMustDie, true, 6},
    {"2B2q2/2n5/4P3/7K/8/8/1k6/8 b - - 0 1", AllMustDie, true, 6},
    {"8/6P1/8/p7/8/2p5/8/1k2n3 w - - 0 1", AllMustDie, false, 7},
};

TEST(SolverTest, ProvesKnownWinsAndEachProofHoldsAgainstEveryDefence) {
    solver::Solver solver(16);
    for (const KnownWin& known : KnownWins) {
        SCOPED_TRACE(known.fen);
        const FenPosition at = Fen(known.fen);
        const int attacker = known.moverWins ? at.sideToMove : OpponentOf(at.sideToMove);
        ASSERT_EQ(ShortestWin(at.board, at.sideToMove, attacker, known.variant, known.shortest),
                  known.shortest);
        const solver::SolveResult result =
            solver.Solve(at.board, at.sideToMove, known.variant, {}, attacker);
        ASSERT_EQ(result.verdict, Verdict::Win);
        ExpectLineWins(result, at.board, at.sideToMove, known.variant);
        const solver::ProofCheck check =
            solver::CheckProof(solver, at.board, at.sideToMove, known.variant, attacker);
        EXPECT_TRUE(check.valid) << check.failure;
        // The proof is a strategy: no line of it can be shorter than the shortest win, and
        // the principal line is one of its lines.
        EXPECT_GE(check.plies, known.shortest);
        EXPECT_LE(static_cast<int>(result.line.size()), check.plies);
        // A solver that knows nothing proves each of the attacker's moves again on the way.
        solver::Solver fresh(1);
        const solver::ProofCheck again =
            solver::CheckProof(fresh, at.board, at.sideToMove, known.variant, attacker);
        EXPECT_TRUE(again.valid) << again.failure;
        // A side that the other beats by force has no forced win of its own.
        if (!known.moverWins) {
            EXPECT_EQ(solver.Solve(at.board, at.sideToMove, known.variant, {}).verdict,
                      Verdict::NoWin);
        }
    }
}

// With a limit of plies a win counts only within it: exactly the known shortest wins are found,
// and Shorten finds them from any proof.
TEST(SolverTest, LimitedSolvesFindTheShortestWins) {
    for (const KnownWin& known : KnownWins) {
        SCOPED_TRACE(known.fen);
        solver::Solver solver(16);
        const FenPosition at = Fen(known.fen);
        const int attacker = known.moverWins ? at.sideToMove : OpponentOf(at.sideToMove);
        solver::SolveLimits limits;
        limits.maxPlies = known.shortest;
        const solver::SolveResult within =
            solver.Solve(at.board, at.sideToMove, known.variant, limits, attacker);
        ASSERT_EQ(within.verdict, Verdict::Win);
        EXPECT_EQ(static_cast<int>(within.line.size()), known.shortest);
        ExpectLineWins(within, at.board, at.sideToMove, known.variant);
        limits.maxPlies = known.shortest - 1;
        if (limits.maxPlies > 0) {
            EXPECT_EQ(solver.Solve(at.board, at.sideToMove, known.variant, limits, attacker).verdict,
                      Verdict::NoWin);
        }
        const solver::SolveResult any =
            solver.Solve(at.board, at.sideToMove, known.variant, {}, attacker);
        const solver::SolveResult shortest =
            solver::Shorten(solver, at.board, at.sideToMove, known.variant, {}, any);
        EXPECT_EQ(static_cast<int>(shortest.line.size()), known.shortest);
        ExpectLineWins(shortest, at.board, at.sideToMove, known.variant);
    }
}

// A proof walked by a solver that has none of it (1. h4 lost under King must die, a line of 32
// plies): each of the attacker's moves is proven again on the way, and the walk, whose plies
// left shrink with every move, holds against every defence.
TEST(SolverTest, AProofWalksWithATableThatLostIt) {
    solver::Solver solver(16);
    FenPosition at = InitialFenPosition();
    ApplyMove(&at.board, *ParseMove(at.board, Side2, "h4"));
    const solver::SolveResult won = solver.Solve(at.board, Side1, KingMustDie, {});
    ASSERT_EQ(won.verdict, Verdict::Win);
    solver::Solver fresh(1);
    const solver::ProofCheck check = solver::CheckProof(fresh, at.board, Side1, KingMustDie, Side1);
    EXPECT_TRUE(check.valid) << check.failure;
}

// A proof far larger than its table (1. Nf3 lost under King must die: some 200 000 nodes in a
// table of 1 MB): entries are lost and found again, maybe through their own positions, yet the
// walk still holds against every defence.
TEST(SolverTest, AProofLargerThanItsTableStillWalks) {
    solver::Solver solver(1);
    FenPosition at = InitialFenPosition();
    ApplyMove(&at.board, *ParseMove(at.board, Side2, "Nf3"));
    const solver::SolveResult won = solver.Solve(at.board, Side1, KingMustDie, {});
    ASSERT_EQ(won.verdict, Verdict::Win);
    ExpectLineWins(won, at.board, Side1, KingMustDie);
    const solver::ProofCheck check = solver::CheckProof(solver, at.board, Side1, KingMustDie, Side1);
    EXPECT_TRUE(check.valid) << check.failure;
}

TEST(SolverTest, MovesToWinCountsTheWinnersMoves) {
    solver::Solver solver(16);
    // White wins in one: Ka2 (or Kb1, Kb2) and Black must take the king.
    FenPosition at = Fen("8/8/8/8/8/1k6/8/K7 w - - 0 1");
    solver::SolveResult won = solver.Solve(at.board, at.sideToMove, KingMustDie, {});
    ASSERT_EQ(won.verdict, Verdict::Win);
    EXPECT_EQ(won.line.size(), 2u);
    EXPECT_EQ(won.MovesToWin(), 1);
    // White must take the king: Black has won without a move, which counts as one.
    at = Fen("7k/8/8/8/8/8/8/K6R w - - 0 1");
    won = solver.Solve(at.board, at.sideToMove, KingMustDie, {}, Side1);
    ASSERT_EQ(won.verdict, Verdict::Win);
    EXPECT_EQ(won.line.size(), 1u);
    EXPECT_EQ(won.MovesToWin(), 1);
}

// Two lone kings: whoever steps next to the other king wins, so neither side comes within
// two squares and the game goes round for ever. Both refutations rest on repetitions.
TEST(SolverTest, RefutesAWinThatTheDefenceAvoidsForEver) {
    solver::Solver solver(16);
    for (const int variant : {KingMustDie, AllMustDie})
        for (const char* fen : {"7k/8/8/8/8/8/8/K7 w - - 0 1", "7k/8/8/8/8/8/8/K7 b - - 0 1"}) {
            const FenPosition at = Fen(fen);
            for (const int attacker : {Side1, Side2}) {
                const solver::SolveResult result =
                    solver.Solve(at.board, at.sideToMove, variant, {}, attacker);
                EXPECT_EQ(result.verdict, Verdict::NoWin) << fen << " attacker " << attacker;
                EXPECT_TRUE(result.line.empty());
            }
        }
}

// On small random positions the solver proves every win that the plain search finds within its
// horizon, its proofs hold, it refutes none of them, and limited to the horizon it finds exactly
// those.
// In three runs of 100 seeds, which CTest may run side by side.
class SolverAgreementTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(SolverAgreementTest, AgreesWithThePlainSearchOfEveryLine) {
    constexpr int Horizon = 5;
    int proven = 0, refuted = 0;
    for (const SmallPosition& p : SmallPositions(GetParam(), 100)) {
        SCOPED_TRACE(p.name);
        // A table of its own for each, large enough to keep all its proofs.
        solver::Solver solver(4);
        for (const int attacker : {p.side, OpponentOf(p.side)}) {
            const int shortest = ShortestWin(p.board, p.side, attacker, p.variant, Horizon);
            solver::SolveLimits limits;
            limits.nodes = 20'000;
            const solver::SolveResult result =
                solver.Solve(p.board, p.side, p.variant, limits, attacker);
            if (shortest >= 0) {
                EXPECT_EQ(result.verdict, Verdict::Win) << "a win in " << shortest;
            }
            if (result.verdict == Verdict::Win) {
                ++proven;
                ExpectLineWins(result, p.board, p.side, p.variant);
                const solver::ProofCheck check =
                    solver::CheckProof(solver, p.board, p.side, p.variant, attacker);
                EXPECT_TRUE(check.valid) << check.failure;
                if (check.valid) {
                    EXPECT_GE(check.plies, shortest);
                    if (shortest < 0) {
                        EXPECT_GT(check.plies, Horizon);
                    }
                }
            }
            refuted += result.verdict == Verdict::NoWin;
            // Limited to the horizon, the two searches answer the same question.
            limits.maxPlies = Horizon;
            const solver::SolveResult within =
                solver.Solve(p.board, p.side, p.variant, limits, attacker);
            EXPECT_EQ(within.verdict, shortest >= 0 ? Verdict::Win : Verdict::NoWin);
        }
    }
    // Both verdicts are exercised.
    EXPECT_GT(proven, 15);
    EXPECT_GT(refuted, 15);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SolverAgreementTest, testing::Values(1u, 1001u, 2001u));

TEST(SolverTest, StopsAtItsBudgetOrWhenTold) {
    solver::Solver solver(16);
    const FenPosition start = InitialFenPosition();
    solver::SolveLimits limits;
    limits.nodes = 5000;
    solver::SolveResult result = solver.Solve(start.board, start.sideToMove, KingMustDie, limits);
    EXPECT_EQ(result.verdict, Verdict::Unknown);
    EXPECT_LE(result.nodes, limits.nodes);
    EXPECT_GE(result.nodes, limits.nodes / 2);
    const std::atomic<bool> stop{true};
    limits.nodes = 1'000'000'000;
    limits.stop = &stop;
    result = solver.Solve(start.board, start.sideToMove, AllMustDie, limits);
    EXPECT_EQ(result.verdict, Verdict::Unknown);
    EXPECT_LT(result.nodes, 10'000u);
}

// One table serves every attacker and variant: each answer is the one a fresh solver gives.
TEST(SolverTest, TableEntriesOfOtherAttackersAndVariantsDoNotMix) {
    solver::Solver shared(16);
    // The rook must take the king: Black wins at once under King must die, not under All must die.
    for (const char* fen : {"7k/p7/8/8/8/8/8/K6R w - - 0 1", "3k4/Q7/8/8/8/8/1n2P3/K1r5 w - - 0 1"})
        for (const int variant : {KingMustDie, AllMustDie})
            for (const int attacker : {Side1, Side2}) {
                SCOPED_TRACE(std::string(fen) + " variant " + std::to_string(variant) +
                             " attacker " + std::to_string(attacker));
                const FenPosition at = Fen(fen);
                solver::Solver fresh(1);
                const solver::SolveResult a =
                    shared.Solve(at.board, at.sideToMove, variant, {}, attacker);
                const solver::SolveResult b =
                    fresh.Solve(at.board, at.sideToMove, variant, {}, attacker);
                EXPECT_EQ(a.verdict, b.verdict);
                EXPECT_EQ(a.line.size(), b.line.size());
            }
}

} // namespace
