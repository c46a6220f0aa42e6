// What the Expert reports: a proven result counted as a player counts it, against a plain
// search over game ends, and more than one best line.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/expert/evaluation.h"
#include "engine/expert/expertsearch.h"
#include "engine/expert/position.h"
#include "engine/expert/searchcore.h"
#include "engine/rules/settings.h"
#include "tests/engine/boardpicture.h"
#include "tests/expert/randomgames.h"

namespace {

using expert::Position;

bool WinsIn(Position& pos, int variant, int moves);

// After the side to move's `m`: has it won, or does every reply lose (the reply ends the game
// for it, or leaves it without a move), or lead to a win in `moves - 1`?
bool MoveWinsIn(Position& pos, int variant, expert::Move m, int moves) {
    const int me = pos.SideToMove();
    expert::Undo u;
    pos.Make(m, u);
    bool wins;
    if (const int w = pos.Winner(variant)) {
        wins = w == me;
    } else {
        expert::MoveBuffer theirs;
        pos.Generate(theirs);
        wins = theirs.count > 0; // none: the opponent has won
        for (int j = 0; wins && j < theirs.count; ++j) {
            expert::Undo v;
            pos.Make(theirs.moves[j], v);
            if (const int w2 = pos.Winner(variant)) {
                wins = w2 == me;
            } else {
                expert::MoveBuffer next;
                pos.Generate(next);
                wins = next.count == 0 || WinsIn(pos, variant, moves - 1);
            }
            pos.Unmake(theirs.moves[j], v);
        }
    }
    pos.Unmake(m, u);
    return wins;
}

bool WinsIn(Position& pos, int variant, int moves) {
    if (moves == 0) return false;
    expert::MoveBuffer mine;
    pos.Generate(mine);
    for (int i = 0; i < mine.count; ++i)
        if (MoveWinsIn(pos, variant, mine.moves[i], moves)) return true;
    return false;
}

// Every move of the side to move loses at once or lets the opponent win in `moves`.
bool LosesIn(Position& pos, int variant, int moves) {
    const int me = pos.SideToMove();
    expert::MoveBuffer mine;
    pos.Generate(mine);
    bool loses = mine.count > 0;
    for (int i = 0; loses && i < mine.count; ++i) {
        expert::Undo u;
        pos.Make(mine.moves[i], u);
        if (const int w = pos.Winner(variant)) {
            loses = w != me;
        } else {
            expert::MoveBuffer theirs;
            pos.Generate(theirs);
            loses = theirs.count == 0 || WinsIn(pos, variant, moves);
        }
        pos.Unmake(mine.moves[i], u);
    }
    return loses;
}

// The shortest proven result within `upTo` moves of the winner: > 0 the side to move wins,
// < 0 it loses, 0 none. A loss with every move losing at once counts as a loss in 1.
int ProvenResult(const Board& b, int side, int variant, int upTo) {
    Position pos(b, side);
    for (int n = 1; n <= upTo; ++n) {
        if (WinsIn(pos, variant, n)) return n;
        if (LosesIn(pos, variant, n)) return -n;
    }
    return 0;
}

int MovesOf(const Board& b, int side) {
    Position pos(b, side);
    expert::MoveBuffer mb;
    pos.Generate(mb);
    return mb.count;
}

std::vector<expert::Info> SearchLines(expert::Searcher& s, const Board& b, int side, int variant,
                                      expert::Limits limits, PackedMove* move = nullptr) {
    std::vector<expert::Info> last;
    const PackedMove m = s.Search(b, side, variant, limits, {}, [&](const expert::Info& i) {
        if (i.multipv == 1) last.clear();
        last.push_back(i);
    });
    if (move) *move = m;
    return last;
}

// The ply of the line at which a proven result falls: the root's win at an even one, its loss
// at an odd one.
int PlyOfResult(int score) { return expert::MateScore - std::abs(score); }

TEST(ExpertWinCount, EqualsTheShortestResultAPlainSearchProves) {
    // Random positions of both rules: every result within two moves of the winner that the
    // plain search proves is reported with its count, and nothing else is.
    expert::Searcher s(2);
    int kinds[3] = {}; // lost at once, lost later, won
    for (int variant : {AllMustDie, KingMustDie})
        for (const SidedBoard& p : RandomGamePositions(40 + variant, 60, 90, variant)) {
            if (WinnerOf(p.board, variant) != NoSide || MovesOf(p.board, p.side) == 0) continue;
            const int proven = ProvenResult(p.board, p.side, variant, 2);
            const auto lines = SearchLines(s, p.board, p.side, variant, {.depth = 6});
            ASSERT_FALSE(lines.empty());
            const expert::Info& info = lines.front();
            if (proven != 0) {
                ASSERT_EQ(info.mateIn, proven) << "variant " << variant;
                ++kinds[proven > 0 ? 2 : PlyOfResult(info.score) == 1 ? 0 : 1];
            } else if (info.mateIn != 0) {
                ASSERT_GT(std::abs(info.mateIn), 2) << "variant " << variant;
            }
        }
    EXPECT_GT(kinds[0], 0) << "every move loses at once";
    EXPECT_GT(kinds[1], 0) << "lost to a move after which every reply loses";
    EXPECT_GT(kinds[2], 0) << "won";
}

TEST(ExpertWinCount, TheStartPositionHasNoProvenResult) {
    Board b;
    SetStartPosition(&b);
    expert::Searcher s(2);
    for (int variant : {AllMustDie, KingMustDie}) {
        const auto lines = SearchLines(s, b, Side2, variant, {.depth = 5, .multiPv = 3});
        ASSERT_EQ(lines.size(), 3u);
        for (const expert::Info& info : lines) {
            EXPECT_EQ(info.mateIn, 0);
            EXPECT_LT(std::abs(info.score), expert::MateBound);
        }
    }
}

TEST(ExpertWinCount, ALoneMoveIsSearchedWhenSomeoneAsks) {
    // Rxa2 is White's only move (a capture is compulsory); the game plays it without
    // searching, an analysis gets its line.
    const Board b = BoardFromRanks({
        "....k...",
        "........",
        "........",
        "........",
        "........",
        "........",
        "p.......",
        "R......K",
    });
    ASSERT_EQ(MovesOf(b, Side2), 1);
    expert::Searcher s(1);
    PackedMove move = NoMove;
    const auto lines = SearchLines(s, b, Side2, KingMustDie, {.depth = 3, .multiPv = 3}, &move);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pv.front(), move);
    EXPECT_EQ(s.Search(b, Side2, KingMustDie, {.depth = 3}), move);
}

int Minimax(Position& pos, int variant, int depth, int ply) {
    if (const int w = pos.Winner(variant))
        return w == pos.SideToMove() ? expert::MateScore - ply : -(expert::MateScore - ply);
    expert::MoveBuffer mb;
    pos.Generate(mb);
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

TEST(ExpertMultiPv, WithoutPruningTheLinesAreTheBestMovesInOrder) {
    // Line k's score is the k-th best of the root moves' minimax values, each line a move of
    // its own.
    expert::Searcher s(1);
    s.SetPruning(false);
    int compared = 0;
    for (const SidedBoard& p : RandomGamePositions(77, 6, 40, KingMustDie)) {
        if (WinnerOf(p.board, KingMustDie) != NoSide) continue;
        Position pos(p.board, p.side);
        expert::MoveBuffer mb;
        pos.Generate(mb);
        if (mb.count < 2) continue;
        std::vector<int> values;
        for (int i = 0; i < mb.count; ++i) {
            expert::Undo u;
            pos.Make(mb.moves[i], u);
            values.push_back(-Minimax(pos, KingMustDie, 1, 1));
            pos.Unmake(mb.moves[i], u);
        }
        std::sort(values.rbegin(), values.rend());
        const int k = std::min(mb.count, 4);
        const auto lines = SearchLines(s, p.board, p.side, KingMustDie, {.depth = 2, .multiPv = 4});
        ASSERT_EQ(static_cast<int>(lines.size()), k);
        std::set<PackedMove> firsts;
        for (int j = 0; j < k; ++j) {
            EXPECT_EQ(lines[j].multipv, j + 1);
            EXPECT_EQ(lines[j].depth, 2);
            // Told 10 a pawn, unless the game is decided.
            const int told = lines[j].mateIn != 0 ? values[j]
                                                  : expert::ReportedScore(values[j], KingMustDie);
            EXPECT_EQ(lines[j].score, told) << "line " << j + 1;
            ASSERT_FALSE(lines[j].pv.empty());
            firsts.insert(lines[j].pv.front());
        }
        EXPECT_EQ(static_cast<int>(firsts.size()), k) << "each line starts with another move";
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

TEST(ExpertMultiPv, TheFirstLineIsTheMoveASingleLinePlays) {
    expert::Searcher single(2), multi(2);
    int compared = 0;
    for (const SidedBoard& p : RandomGamePositions(5, 3, 24, KingMustDie)) {
        if (WinnerOf(p.board, KingMustDie) != NoSide || MovesOf(p.board, p.side) < 4) continue;
        PackedMove one = NoMove, three = NoMove;
        const auto alone = SearchLines(single, p.board, p.side, KingMustDie, {.depth = 4}, &one);
        const auto lines =
            SearchLines(multi, p.board, p.side, KingMustDie, {.depth = 4, .multiPv = 3}, &three);
        ASSERT_EQ(alone.size(), 1u);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(three, one);
        EXPECT_EQ(lines[0].pv.front(), one);
        EXPECT_EQ(lines[0].score, alone[0].score);
        EXPECT_NE(lines[1].pv.front(), one);
        EXPECT_NE(lines[2].pv.front(), lines[1].pv.front());
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

} // namespace
