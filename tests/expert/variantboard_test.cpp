// The online search's board against the rules: on random games under each rule set, the same
// moves as GenerateVariantMoves, the key of KeyOf after every move, and every move taken back.
#include "engine/expert/variantboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/rules/variantmovegen.h"

namespace {

// Both lists go through the same order of packed moves, so the comparison ignores the order of
// generation, yet a missing or doubled move still shows.
std::vector<VariantMove> Sorted(std::vector<VariantMove> moves) {
    std::sort(moves.begin(), moves.end(), [](const VariantMove& a, const VariantMove& b) {
        return expert::FromVariantMove(a) < expert::FromVariantMove(b);
    });
    return moves;
}

struct RulesCase {
    const char* name;
    Rules rules;
};

class VariantBoardGames : public ::testing::TestWithParam<RulesCase> {};

TEST_P(VariantBoardGames, MatchTheRulesMoveByMove) {
    const Rules rules = GetParam().rules;
    // The fixed seed replays the same games on each run; one generator serves all 60, so the games
    // differ from each other.
    std::mt19937 random(7);
    int positions = 0;
    for (int game = 0; game < 60; ++game) {
        VariantPosition position = VariantStartPosition(rules.castling);
        expert::VariantBoard board(position, rules);
        // Holds the start and one entry per move made, so its size stays one above the number of
        // moves to take back.
        std::vector<VariantPosition> line{position};
        for (int ply = 0; ply < 120; ++ply) {
            VariantMoveList expected;
            GenerateVariantMoves(position, rules, &expected);
            expert::VMoveList got;
            board.Generate(&got);
            std::vector<VariantMove> ours;
            for (int k = 0; k < got.count; ++k)
                ours.push_back(expert::ToVariantMove(got.moves[k]));
            ASSERT_EQ(Sorted(ours),
                      Sorted(std::vector<VariantMove>(expected.begin(), expected.end())))
                << "game " << game << " ply " << ply;
            ASSERT_EQ(board.Key(), KeyOf(position)) << "game " << game << " ply " << ply;
            ++positions;
            // Tested after the comparisons, so a final position is checked too, and before the
            // modulo below, which would otherwise divide by zero.
            if (expected.count == 0) break;
            const VariantMove move = expected.moves[random() % expected.count];
            MakeVariantMove(&position, move);
            board.Make(expert::FromVariantMove(move));
            line.push_back(position);
        }
        // Taken back to the start, the board is the start again.
        while (line.size() > 1) {
            // Unmake and pop go in pairs: after three moves there are four entries, three steps
            // back, and the start remains.
            board.Unmake();
            line.pop_back();
            ASSERT_EQ(board.Key(), KeyOf(line.back()));
        }
        ASSERT_EQ(board.Key(), KeyOf(VariantStartPosition(rules.castling)));
    }
    // Guards against games that end too early to test much: 60 games of at most 120 plies must
    // average about 17 positions.
    EXPECT_GT(positions, 1000);
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rules, VariantBoardGames,
                         ::testing::Values(RulesCase{"antichess", AntichessRules()},
                                           RulesCase{"giveaway", GiveawayRules()},
                                           RulesCase{"suicide", SuicideRules()},
                                           RulesCase{"kingmustdie", KingMustDieRules()}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
