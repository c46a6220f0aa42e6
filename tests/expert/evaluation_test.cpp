// The Expert's evaluation terms of the endings under "All must die": the units that can move
// against the generator's moves, the terms on small endings, and none of them under "King must
// die".
#include "engine/expert/evaluation.h"

#include <gtest/gtest.h>

#include "engine/rules/generate.h"
#include "engine/rules/settings.h"
#include "tests/engine/boardpicture.h"
#include "tests/expert/randomgames.h"

namespace {

using expert::Position;

// The squares of `side`'s units from which the generator lists a move, a capture or not (the
// duty to capture left aside: a unit that must wait for another's capture still has its moves).
fast::Bitboard UnitsWithAMove(const Position& pos, int side) {
    const fast::Position& p = pos.Rules();
    const Side s = static_cast<Side>(side);
    fast::Bitboard moving = 0;
    for (fast::Bitboard b = pos.Pieces(side); b;) {
        const fast::Square sq = fast::PopLsb(b);
        bool any = false;
        auto add = [&any](auto) { any = true; };
        fast::ForEachPieceCapture(p, s, sq, add);
        fast::ForEachPieceQuiet(p, s, sq, add);
        if (any) moving |= fast::Bit(sq);
    }
    return moving;
}

void ExpectFreeUnitsMatchTheMoves(const std::vector<SidedBoard>& boards) {
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const Position pos(boards[i].board, boards[i].side);
        for (int side : {Side1, Side2})
            ASSERT_EQ(expert::FreeUnits(pos, side), UnitsWithAMove(pos, side))
                << "board " << i << ", side " << side;
    }
}

TEST(ExpertEvaluation, FreeUnitsAreTheUnitsWithAMove) {
    ExpectFreeUnitsMatchTheMoves(RandomGamePositions(11, 60, 120, AllMustDie));
    // Pawns on any rank, kings missing or several, pieces crowded against each other.
    ExpectFreeUnitsMatchTheMoves(ScatteredBoards(12, 3000));
}

struct EndingCase {
    const char* name;
    BoardPicture ranks;
    int side;
    // TermStuck, TermFewFree, TermStuckPlain, TermNoMove, TermStuckFew, TermBlockedHead,
    // TermStuckShare, TermFreeShort: the side to move's count minus the other side's.
    int terms[8];
};

// clang-format off
const EndingCase EndingCases[] = {
    // Side 1's lone pawn blocked by side 2's, which is blocked too; side 2's king can move.
    {"lone pawn blocked head on", {
        "........",
        "........",
        "........",
        "...p....",
        "...P....",
        "........",
        "........",
        "K.......",
    }, Side2, {5 - 6, 1 - 0, 1 - 1, 0 - 1, 0 - 1, 1 - 1, 4 - 8, 3 - 4}},
    // A knight on the pawn's diagonal frees it; side 2's pawn stays blocked.
    {"a capture frees the pawn", {
        "........",
        "........",
        "........",
        "...p....",
        "...PN...",
        "........",
        "........",
        "K.......",
    }, Side2, {4 - 0, 2 - 1, 1 - 0, 0, 0, 1 - 0, 2 - 0, 2 - 3}},
    // A bishop walled in by its own pawn is stuck; a piece is never blocked head on.
    {"bishop walled in", {
        "b.......",
        ".p......",
        "........",
        "........",
        "........",
        "........",
        "........",
        ".......K",
    }, Side1, {5 - 0, 1 - 1, 1 - 0, 0, 0, 0, 4 - 0, 3 - 3}},
    // Seven units or more: nothing counts, blocked or not.
    {"the initial layout", StartRanks, Side1, {0, 0, 0, 0, 0, 0, 0, 0}},
};
// clang-format on

TEST(ExpertEvaluation, StuckAndFreeUnitsOfFewCountOnlyUnderAllMustDie) {
    for (const EndingCase& c : EndingCases) {
        const Position pos(BoardFromRanks(c.ranks), c.side);
        int all[expert::TermCount], king[expert::TermCount];
        expert::EvalTerms(pos, AllMustDie, all);
        expert::EvalTerms(pos, KingMustDie, king);
        for (int t = 0; t < 8; ++t) {
            EXPECT_EQ(all[expert::TermStuck + t], c.terms[t]) << c.name << ", term " << t;
            EXPECT_EQ(king[expert::TermStuck + t], 0) << c.name << ", term " << t;
        }
    }
}

} // namespace
