// The rules as data against the classic code: with KingMustDieRules and AllMustDieRules, the
// plain generator of the online games must give exactly the classic generator's moves, winners
// and perft counts, on positions from random play and on random boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/rules/perft.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantmovegen.h"
#include "engine/rules/variantperft.h"
#include "randompositions.h"
#include "tests/engine/boardpicture.h"

namespace {

std::vector<PackedMove> Sorted(std::vector<PackedMove> moves) {
    std::sort(moves.begin(), moves.end());
    return moves;
}

std::vector<PackedMove> ClassicMoves(const Board& board, int side) {
    MoveList list;
    const int last = GenerateMoves(&board, list, side);
    return Sorted(std::vector<PackedMove>(list, list + last + 1));
}

// The squares of each move, after checking that only a pawn's step to its far rank promotes,
// and to a queen, and that no special move comes.
std::vector<PackedMove> VariantMoves(const Board& board, int side, const Rules& rules) {
    VariantMoveList list;
    GenerateVariantMoves(VariantPositionOf(board, side), rules, &list);
    std::vector<PackedMove> moves;
    for (const VariantMove& m : list) {
        const bool promotes =
            KindOf(board.cell[m.fromFile][m.fromRank]) == Pawn && m.toRank == FarRankOf(side);
        EXPECT_EQ(m.promotion, promotes ? Queen : NoKind) << MoveName(m.Packed());
        EXPECT_EQ(m.kind, MoveKind::Normal) << MoveName(m.Packed());
        moves.push_back(m.Packed());
    }
    return Sorted(moves);
}

void ExpectClassicAgreement(const Board& board, int variant) {
    const Rules rules = ClassicRules(variant);
    for (int side : {Side1, Side2}) {
        SCOPED_TRACE("side " + std::to_string(side));
        EXPECT_EQ(MoveNames(VariantMoves(board, side, rules)),
                  MoveNames(ClassicMoves(board, side)));
        const GameEnd end = GameEndOf(VariantPositionOf(board, side), rules);
        EXPECT_EQ(end.winner, VerdictOf(board, side, variant));
        EXPECT_FALSE(end.draw) << "the classic game has no draw";
    }
}

TEST(ClassicRulesAsData, SameMovesAndWinnersOnPositionsFromRandomPlay) {
    for (const PlayedPosition& p : RandomPositions(31000, 400)) {
        SCOPED_TRACE(p.name);
        ExpectClassicAgreement(p.board, p.variant);
        ExpectClassicAgreement(p.board, p.variant == KingMustDie ? AllMustDie : KingMustDie);
    }
}

TEST(ClassicRulesAsData, SameMovesAndWinnersOnRandomBoards) {
    // Kings missing or doubled, pawns on their far or their own back rank, sides without a move.
    for (const NamedBoard& b : RandomValidBoards(32000, 400)) {
        SCOPED_TRACE(b.name + " " + BoardHex(b.board));
        ExpectClassicAgreement(b.board, KingMustDie);
        ExpectClassicAgreement(b.board, AllMustDie);
    }
}

TEST(ClassicRulesAsData, SamePerftCountsToDepthThree) {
    for (const PlayedPosition& p : RandomPositions(33000, 40)) {
        SCOPED_TRACE(p.name);
        VariantPosition position = VariantPositionOf(p.board, p.sideToMove);
        Board board = p.board;
        EXPECT_EQ(VariantPerft(&position, ClassicRules(p.variant), 3),
                  Perft(&board, p.sideToMove, 3, p.variant));
    }
}

} // namespace
