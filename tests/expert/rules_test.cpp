// The Expert's board against the engine's rules: the same moves, the same winner, and making and
// taking back a move, or a pass, leaves nothing behind.
#include "engine/expert/position.h"

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/rules/settings.h"
#include "tests/expert/randomgames.h"

namespace {

std::vector<PackedMove> EngineMoves(const Board& b, int side) {
    MoveList list;
    const int last = GenerateMoves(&b, list, side);
    std::vector<PackedMove> v(list, list + last + 1);
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<PackedMove> ExpertMoves(const expert::Position& pos) {
    expert::MoveBuffer mb;
    pos.Generate(mb);
    std::vector<PackedMove> v;
    for (int i = 0; i < mb.count; ++i)
        v.push_back(expert::ToPacked(mb.moves[i]));
    std::sort(v.begin(), v.end());
    return v;
}

bool IsCapture(const Board& b, PackedMove m) { return b.cell[MoveToFile(m)][MoveToRank(m)] != 0; }

// Every check on one position: moves, their count and kind, the winner, and each move made and
// taken back against ApplyMove.
void ExpectSameRules(const SidedBoard& p) {
    for (int side : {Side1, Side2}) {
        expert::Position pos(p.board, side);
        const auto expected = EngineMoves(p.board, side);
        ASSERT_EQ(ExpertMoves(pos), expected);
        bool captures = false;
        EXPECT_EQ(pos.CountMoves(side, &captures), static_cast<int>(expected.size()));
        EXPECT_EQ(captures, !expected.empty() && IsCapture(p.board, expected[0]));
        for (int variant : {AllMustDie, KingMustDie})
            EXPECT_EQ(pos.Winner(variant), WinnerOf(p.board, variant));
        const std::uint64_t key = pos.Key();
        for (PackedMove m : expected) {
            Board after = p.board;
            ApplyMove(&after, m);
            expert::Undo u;
            const expert::Move em = expert::FromPacked(m);
            pos.Make(em, u);
            ASSERT_EQ(std::memcmp(pos.ToBoard().cell, after.cell, 64), 0) << m;
            EXPECT_EQ(pos.Key(), expert::Position(after, OpponentOf(side)).Key());
            pos.Unmake(em, u);
        }
        // A pass (the search's null move) is the same board with the other side to move: the
        // table must not mix the two positions up.
        pos.MakeNull();
        EXPECT_EQ(pos.SideToMove(), OpponentOf(side));
        EXPECT_EQ(pos.Key(), expert::Position(p.board, OpponentOf(side)).Key());
        EXPECT_EQ(ExpertMoves(pos), EngineMoves(p.board, OpponentOf(side)));
        pos.UnmakeNull();
        EXPECT_EQ(pos.SideToMove(), side);
        EXPECT_EQ(pos.Key(), key);
        EXPECT_EQ(std::memcmp(pos.ToBoard().cell, p.board.cell, 64), 0);
    }
}

TEST(ExpertRules, AgreeWithTheEngineOverRandomGamesOfBothVariants) {
    for (int variant : {AllMustDie, KingMustDie})
        for (const SidedBoard& p : RandomGamePositions(11 + variant, 60, 120, variant))
            ExpectSameRules(p);
}

TEST(ExpertRules, AgreeWithTheEngineOnScatteredBoards) {
    // Pawns on their far rank, missing kings and lone pieces: what no game reaches still agrees.
    for (const SidedBoard& p : ScatteredBoards(5, 3000))
        ExpectSameRules(p);
}

// The search breaks ties between equal moves by their place in the list, and the list is
// written with spare entries past its end: the Expert's must be GenerateMoves', entry by entry.
TEST(ExpertRules, ListsTheMovesInTheGeneratorsOrder) {
    std::vector<SidedBoard> boards = RandomGamePositions(17, 30, 120, KingMustDie);
    const std::vector<SidedBoard> scattered = ScatteredBoards(23, 1000);
    boards.insert(boards.end(), scattered.begin(), scattered.end());
    for (const SidedBoard& p : boards)
        for (int side : {Side1, Side2}) {
            MoveList list;
            const int last = GenerateMoves(&p.board, list, side);
            expert::MoveBuffer mb;
            expert::Position(p.board, side).Generate(mb);
            std::vector<PackedMove> listed;
            for (int i = 0; i < mb.count; ++i)
                listed.push_back(expert::ToPacked(mb.moves[i]));
            ASSERT_EQ(listed, std::vector<PackedMove>(list, list + last + 1));
        }
}

TEST(ExpertRules, StartPositionHasTwentyMovesForEachSide) {
    Board b;
    SetStartPosition(&b);
    for (int side : {Side1, Side2}) {
        bool captures = true;
        EXPECT_EQ(expert::Position(b, side).CountMoves(side, &captures), 20);
        EXPECT_FALSE(captures);
    }
}

TEST(ExpertRules, MoveEncodingRoundTrips) {
    for (PackedMove m : {MakeMove(6, 1, 6, 2), MakeMove(0, 0, 7, 7), MakeMove(7, 7, 0, 0)})
        EXPECT_EQ(expert::ToPacked(expert::FromPacked(m)), m);
    EXPECT_EQ(expert::FromPacked(NoMove), expert::NullMove);
}

} // namespace
