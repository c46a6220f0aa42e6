// The Expert search: its value against a plain minimax of its evaluation, forced wins against a
// brute-force solver, repeatable node limits, a stop from another thread, and a table that
// never turns a proven result into another.
#include "engine/expert/expertsearch.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/expert/evaluation.h"
#include "engine/expert/position.h"
#include "engine/expert/searchcore.h"
#include "engine/rules/settings.h"
#include "tests/engine/boardpicture.h"
#include "tests/expert/randomgames.h"

namespace {

using expert::Position;

// Negamax without pruning, as slow and plain as it can be, so that it can stand as the reference
// for the search. The value is from the side to move's view, hence the minus sign on each
// recursive call. Every Make is undone by its Unmake, so pos comes back unchanged.
int Minimax(Position& pos, int variant, int depth, int ply) {
    // A decided game scores MateScore less the ply, so a win at ply 1 beats one at ply 3 and a
    // later loss beats an earlier one.
    if (const int w = pos.Winner(variant))
        return w == pos.SideToMove() ? expert::MateScore - ply : -(expert::MateScore - ply);
    expert::MoveBuffer mb;
    pos.Generate(mb);
    // Having no move is a win for the side to move under these rules. This must come before the
    // depth test: at depth 0 such a position would otherwise get a mere evaluation instead of a
    // win.
    if (mb.count == 0) return expert::MateScore - ply;
    if (depth == 0) return expert::Evaluate(pos, variant);
    int best = -expert::Infinity;
    for (int i = 0; i < mb.count; ++i) {
        expert::Undo u;
        pos.Make(mb.moves[i], u);
        best = std::max(best, -Minimax(pos, variant, depth - 1, ply + 1));
        pos.Unmake(mb.moves[i], u);
    }
    return best;
}

bool ForcesWin(Position& pos, int variant, int moves);

// True if `m` wins within `moves` moves of the side to move, whatever the opponent replies: the
// opponent takes its king (or last piece), or it is left without a move.
bool MoveForcesWin(Position& pos, int variant, expert::Move m, int moves) {
    const int me = pos.SideToMove();
    expert::Undo u;
    pos.Make(m, u);
    bool wins = false;
    // If m itself ends the game, wins stays false: a move can only take the opponent's pieces, so
    // it can only decide the game for the opponent.
    if (pos.Winner(variant) == NoSide) {
        expert::MoveBuffer theirs;
        pos.Generate(theirs);
        // An opponent without a reply has won, so m fails. Without this start value the loop below
        // would run zero times and count m as a win.
        wins = theirs.count > 0;
        // One refuting reply settles it. The loop stops through its condition, not a break, so the
        // reply is still unmade before leaving.
        for (int j = 0; wins && j < theirs.count; ++j) {
            expert::Undo v;
            pos.Make(theirs.moves[j], v);
            const int w = pos.Winner(variant);
            if (w == NoSide) {
                expert::MoveBuffer next;
                pos.Generate(next);
                // The empty list has to be tested here, because ForcesWin finds no winning move in
                // an empty list and would answer false for a side that has in fact won. With moves
                // at 1 the recursive call gets 0 and is false, so only a win completed by this
                // reply counts.
                wins = next.count == 0 || ForcesWin(pos, variant, moves - 1);
            } else {
                wins = w == me;
            }
            pos.Unmake(theirs.moves[j], v);
        }
    }
    pos.Unmake(m, u);
    return wins;
}

// Calls MoveForcesWin for each move in turn, and the two recurse with one move fewer each time
// until none is left. The caller must pass a position that is undecided and has a move, as neither
// case is recognised as won or lost here.
bool ForcesWin(Position& pos, int variant, int moves) {
    if (moves == 0) return false;
    expert::MoveBuffer mine;
    pos.Generate(mine);
    for (int i = 0; i < mine.count; ++i)
        if (MoveForcesWin(pos, variant, mine.moves[i], moves)) return true;
    return false;
}

// Tries 1, 2, ... in order, so the first length that succeeds is the shortest. 0 means no forced
// win within upTo moves, not that there is none.
int ShortestWin(const Board& b, int side, int variant, int upTo) {
    Position pos(b, side);
    for (int n = 1; n <= upTo; ++n)
        if (ForcesWin(pos, variant, n)) return n;
    return 0;
}

// The last completed iteration's report.
struct Result {
    PackedMove move = NoMove;
    expert::Info info;
};

// Each report overwrites the one before, which leaves the last in info. If the search reports
// nothing, info keeps its default values.
Result SearchOnce(expert::Searcher& s, const Board& b, int side, int variant,
                  expert::Limits limits) {
    Result r;
    r.move = s.Search(b, side, variant, limits, {}, [&](const expert::Info& i) { r.info = i; });
    return r;
}

TEST(ExpertSearch, WithoutPruningGivesTheMinimaxOfItsEvaluation) {
    expert::Searcher s(1);
    s.SetPruning(false);
    int compared = 0;
    for (int variant : {AllMustDie, KingMustDie})
        for (const SidedBoard& p : RandomGamePositions(3 + variant, 6, 60, variant)) {
            // The generator keeps the position that ended a game, so decided ones have to be
            // passed over here.
            if (WinnerOf(p.board, variant) != NoSide) continue;
            Position pos(p.board, p.side);
            expert::MoveBuffer mb;
            pos.Generate(mb);
            if (mb.count < 2) continue; // the root plays a lone move without searching
            for (int depth = 1; depth <= 3; ++depth) {
                // The reference is computed to the depth the search reports, not the one asked
                // for, so the two stay comparable if the search ends at a smaller depth.
                const Result r = SearchOnce(s, p.board, p.side, variant, {.depth = depth});
                // Told 10 a pawn, unless the game is decided.
                const int minimax = Minimax(pos, variant, r.info.depth, 0);
                // Decided scores are compared as they are, since their distance from MateScore
                // carries the length of the win; the others first go through the same conversion
                // as the report.
                ASSERT_EQ(r.info.score,
                          r.info.mateIn != 0 ? minimax : expert::ReportedScore(minimax, variant))
                    << depth;
                ++compared;
            }
        }
    // Guards against a test that passes because nearly every position was skipped.
    EXPECT_GT(compared, 100);
}

// One position for the table test. A mateIn of 0 does not mean that there is no win: it leaves the
// length to the brute-force solver, which must still find one within 3 moves.
struct WinCase {
    const char* name;
    BoardPicture ranks;
    int side;
    int variant;
    int mateIn; // moves of the side to move until its win
};

// GoogleTest picks this up by argument-dependent lookup, so it must stay in the namespace of
// WinCase; without it a failing case would be printed as raw bytes.
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

Board AfterE3() {
    Board b;
    SetStartPosition(&b);
    ApplyMove(&b, MakeMove(4, 6, 4, 5));
    return b;
}

// clang-format off
const WinCase WinCases[] = {
    {"king walks onto the rook's file", {
        "....k...",
        "........",
        "........",
        "........",
        "........",
        "........",
        "........",
        "...R...K",
    }, Side1, KingMustDie, 1},
    {"last pawn offered to the rook's rank", {
        "........",
        "........",
        "........",
        "........",
        "r.......",
        "........",
        "....P...",
        "........",
    }, Side2, AllMustDie, 1},
    {"rook offered, then the king", {
        "....k...",
        "........",
        "........",
        "........",
        "..r.....",
        "........",
        "........",
        ".Q.....K",
    }, Side1, KingMustDie, 0},
    {"all must die: two pieces given away", {
        "........",
        "........",
        "..n.....",
        "........",
        "........",
        ".....Q..",
        "........",
        "k.......",
    }, Side1, AllMustDie, 0},
};
// clang-format on

class ExpertWinTest : public ::testing::TestWithParam<WinCase> {};

// The solver sets the expected length and the search must report the same. In the pawn case, the
// pawn steps from row 6 to row 4, onto the rook's row, and the forced capture takes Side2's last
// piece: a win in 1.
TEST_P(ExpertWinTest, FindsTheShortestForcedWin) {
    const WinCase& c = GetParam();
    const Board b = BoardFromRanks(c.ranks);
    const int shortest = ShortestWin(b, c.side, c.variant, 3);
    if (c.mateIn) {
        EXPECT_EQ(shortest, c.mateIn);
    }
    ASSERT_GT(shortest, 0) << "the table's position has no short win";
    expert::Searcher s(1);
    const Result r = SearchOnce(s, b, c.side, c.variant, {.nodes = 200000});
    EXPECT_EQ(r.info.mateIn, shortest);
    Position pos(b, c.side);
    // Several moves may win equally fast, so the move is checked by the solver instead of against
    // a fixed answer.
    EXPECT_TRUE(MoveForcesWin(pos, c.variant, expert::FromPacked(r.move), shortest));
}

INSTANTIATE_TEST_SUITE_P(Table, ExpertWinTest, ::testing::ValuesIn(WinCases));

TEST(ExpertSearch, AfterE3SideOneForcesTheKingOffInTwo) {
    const Board b = AfterE3();
    // Equality with 2 says two things: there is a forced win in two moves, and none in one.
    ASSERT_EQ(ShortestWin(b, Side1, KingMustDie, 2), 2);
    expert::Searcher s(4);
    const Result r = SearchOnce(s, b, Side1, KingMustDie, {.nodes = 500000});
    EXPECT_EQ(r.info.mateIn, 2);
}

TEST(ExpertSearch, ShortWinsInRandomGamesMatchTheSolver) {
    // Both ways: every win in one that the solver proves is found, and every one found is real.
    expert::Searcher s(1);
    int wins = 0;
    for (int variant : {AllMustDie, KingMustDie})
        for (const SidedBoard& p : RandomGamePositions(21 + variant, 40, 100, variant)) {
            if (WinnerOf(p.board, variant) != NoSide) continue;
            Position pos(p.board, p.side);
            expert::MoveBuffer mb;
            pos.Generate(mb);
            // A lone move is played without a search, so there would be no mateIn to compare.
            if (mb.count < 2) continue;
            const bool solver = ForcesWin(pos, variant, 1);
            const Result r = SearchOnce(s, p.board, p.side, variant, {.depth = 4});
            ASSERT_EQ(r.info.mateIn == 1, solver) << variant;
            wins += solver;
        }
    EXPECT_GT(wins, 5);
}

// Searcher a runs each position twice and b once, so their histories differ. Anything carried over
// from an earlier search would show up as another move, line or node count.
TEST(ExpertSearch, SameNodeLimitGivesTheSameMoveAndReport) {
    const auto positions = RandomGamePositions(8, 4, 30, KingMustDie);
    expert::Searcher a(2), b(2);
    for (const SidedBoard& p : positions) {
        const Result first = SearchOnce(a, p.board, p.side, KingMustDie, {.nodes = 30000});
        const Result again = SearchOnce(a, p.board, p.side, KingMustDie, {.nodes = 30000});
        const Result other = SearchOnce(b, p.board, p.side, KingMustDie, {.nodes = 30000});
        EXPECT_EQ(first.move, again.move);
        EXPECT_EQ(first.move, other.move);
        EXPECT_EQ(first.info.pv, other.info.pv);
        EXPECT_EQ(first.info.nodes, other.info.nodes);
    }
}

TEST(ExpertSearch, StopFromAnotherThreadEndsAnUnlimitedSearch) {
    Board b;
    SetStartPosition(&b);
    expert::Searcher s(2);
    std::atomic<bool> iterated{false};
    std::thread stopper([&] {
        // Waiting for the first report makes sure that Stop arrives while the search is running.
        // The flag is atomic because it is set from the search's callback and read on this thread.
        while (!iterated.load())
            std::this_thread::yield();
        s.Stop();
    });
    const PackedMove m =
        s.Search(b, Side2, KingMustDie, {}, {}, [&](const expert::Info&) { iterated = true; });
    stopper.join();
    MoveList list;
    // GenerateMoves returns the index of the last move, not the count, so the list ends at last +
    // 1.
    const int last = GenerateMoves(&b, list, Side2);
    EXPECT_NE(std::find(list, list + last + 1, m), list + last + 1);
}

// State shared by accident between searchers would make one of the parallel results differ from
// the one found alone.
TEST(ExpertSearch, TwoSearchersRunAtOnce) {
    const auto positions = RandomGamePositions(9, 2, 20, AllMustDie);
    const SidedBoard p = positions.back();
    expert::Searcher alone(1);
    const PackedMove expected = alone.Search(p.board, p.side, AllMustDie, {.nodes = 40000});
    PackedMove got[2] = {0, 0};
    std::thread t[2];
    expert::Searcher s0(1), s1(1);
    expert::Searcher* ss[2] = {&s0, &s1};
    // k is captured by value because the loop goes on changing it while the threads start. Each
    // thread writes only its own element of got, so no lock is needed.
    for (int k = 0; k < 2; ++k)
        t[k] = std::thread(
            [&, k] { got[k] = ss[k]->Search(p.board, p.side, AllMustDie, {.nodes = 40000}); });
    for (auto& th : t)
        th.join();
    EXPECT_EQ(got[0], expected);
    EXPECT_EQ(got[1], expected);
}

TEST(ExpertSearch, ReturningToAPositionSeenTwiceIsADraw) {
    // A lost position with a quiet move out of it: the game has gone P, Q, P, Q, P, so playing
    // that move again repeats Q a third time, and the draw beats the loss.
    int checked = 0;
    for (const SidedBoard& p : RandomGamePositions(31, 40, 60, KingMustDie)) {
        if (WinnerOf(p.board, KingMustDie) != NoSide) continue;
        Position pos(p.board, p.side);
        expert::MoveBuffer mb;
        pos.Generate(mb);
        if (mb.count < 2 || mb.captures) continue;
        expert::Searcher s(1);
        // Only a position that the search sees as lost will do: there every other move loses, so
        // the draw must be the best score.
        if (SearchOnce(s, p.board, p.side, KingMustDie, {.depth = 6}).info.mateIn >= 0) continue;
        for (int i = 0; i < mb.count; ++i) {
            // A pawn cannot move back, so the position before its move could not come about again.
            if (KindOf(pos.PieceAt(expert::FromSq(mb.moves[i]))) == Pawn) continue;
            Board q = p.board;
            ApplyMove(&q, expert::ToPacked(mb.moves[i]));
            // The history stops short of the current position: it holds P, Q, P, Q, and the board
            // passed to Search is the third P.
            const std::vector<Board> game = {p.board, q, p.board, q};
            expert::Info info;
            const PackedMove m = s.Search(p.board, p.side, KingMustDie, {.depth = 6}, game,
                                          [&](const expert::Info& found) { info = found; });
            EXPECT_EQ(m, expert::ToPacked(mb.moves[i]));
            EXPECT_EQ(info.score, expert::DrawScore);
            ++checked;
            break;
        }
        if (checked == 3) break;
    }
    EXPECT_EQ(checked, 3);
}

TEST(ExpertSearch, TableKeptAcrossSearchesNeverChangesAProvenWin) {
    // The line's later positions are searched first, so the root meets their results in the
    // table at another ply than where they were found.
    for (const WinCase& c : WinCases) {
        const Board b = BoardFromRanks(c.ranks);
        expert::Searcher fresh(1), warm(1);
        const Result truth = SearchOnce(fresh, b, c.side, c.variant, {.nodes = 200000});
        ASSERT_NE(truth.info.mateIn, 0) << c.name;
        Board line = b;
        int side = c.side;
        std::vector<Board> later;
        for (PackedMove m : truth.info.pv) {
            ApplyMove(&line, m);
            side = OpponentOf(side);
            if (WinnerOf(line, c.variant) != NoSide) break;
            later.push_back(line);
        }
        // Deepest first. later[0] is the position after the first move, with the opponent to move,
        // so even indices belong to the opponent and odd ones to c.side. A win in 1 found from
        // later[1] lies two plies below the root and has to count there as a win in 2.
        for (int k = static_cast<int>(later.size()) - 1; k >= 0; --k)
            warm.Search(later[k], (k % 2 == 0) ? OpponentOf(c.side) : c.side, c.variant,
                        {.depth = 12, .keepTable = true});
        // From the second round on, the table also holds the root's own results, which must not
        // shift the score either.
        for (int again = 0; again < 3; ++again) {
            const Result r =
                SearchOnce(warm, b, c.side, c.variant, {.depth = 12, .keepTable = true});
            EXPECT_EQ(r.info.mateIn, truth.info.mateIn) << c.name;
            EXPECT_EQ(r.info.score, truth.info.score) << c.name;
        }
    }
}

} // namespace

namespace {

// Under King must die taking a king wins the game; under All must die it wins nothing. What a
// table kept from the one rules learnt must not answer for the other.
TEST(ExpertSearch, ATableKeptFromOtherRulesIsNotTrusted) {
    const expert::Limits limits{.depth = 5, .keepTable = true};
    for (const SidedBoard& p : RandomGamePositions(31, 30, 40, KingMustDie)) {
        if (WinnerOf(p.board, KingMustDie) != NoSide || WinnerOf(p.board, AllMustDie) != NoSide)
            continue;
        expert::Searcher warm(2), fresh(2);
        // Searched to depth 7, deeper than the 5 asked for afterwards, so these entries would be
        // deep enough to be used if the table did not tell the rules apart.
        SearchOnce(warm, p.board, p.side, KingMustDie, {.depth = 7, .keepTable = true});
        const Result after = SearchOnce(warm, p.board, p.side, AllMustDie, limits);
        const Result truth = SearchOnce(fresh, p.board, p.side, AllMustDie, limits);
        EXPECT_EQ(after.info.score, truth.info.score);
        EXPECT_EQ(after.move, truth.move);
    }
}

} // namespace
