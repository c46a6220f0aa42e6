// The search for the online games: its wins found and counted right under each rule, its
// draws valued 0, its limits and stop flag honoured.
#include "engine/expert/variantsearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/notation/fen.h"
#include "engine/notation/variantmoves.h"
#include "engine/rules/variantmovegen.h"

namespace {

VariantPosition At(const char* fen) {
    auto read = ReadVariantFen(fen);
    EXPECT_TRUE(std::holds_alternative<VariantPosition>(read)) << fen;
    return std::get<VariantPosition>(read);
}

bool Legal(const VariantPosition& position, const Rules& rules, const VariantMove& move) {
    VariantMoveList list;
    GenerateVariantMoves(position, rules, &list);
    return std::find(list.begin(), list.end(), move) != list.end();
}

struct Found {
    std::optional<VariantMove> move;
    std::vector<expert::VariantInfo> infos;
};

Found SearchTo(const VariantPosition& position, const Rules& rules, int depth,
               std::span<const PositionKey> earlier = {}) {
    expert::VariantSearcher searcher;
    expert::Limits limits;
    limits.depth = depth;
    Found found;
    found.move =
        searcher.Search(position, rules, limits, earlier,
                        [&](const expert::VariantInfo& info) { found.infos.push_back(info); });
    return found;
}

struct WinCase {
    const char* name;
    Rules rules;
    const char* fen;
    int mateIn; ///< for the side to move
};

// Rooks given away along a rank or file; pawns locked so that the other side has no move.
const WinCase WinCases[] = {
    {"antichess_in_1", AntichessRules(), "7r/8/8/8/8/8/8/R7 w - - 0 1", 1},
    {"antichess_black_in_1", AntichessRules(), "r7/8/8/8/8/8/8/7R b - - 0 1", 1},
    {"antichess_in_2", AntichessRules(), "7r/8/8/8/8/8/8/RR6 w - - 0 1", 2},
    {"antichess_locked_loses", AntichessRules(), "8/8/8/p1p1p3/P1P1p2p/4P3/7P/8 w - - 0 1", -1},
    {"giveaway_in_1", GiveawayRules(), "7r/8/8/8/8/8/8/R7 w - - 0 1", 1},
    {"giveaway_in_2", GiveawayRules(), "7r/8/8/8/8/8/8/RR6 w - - 0 1", 2},
    {"giveaway_black_in_2", GiveawayRules(), "rr6/8/8/8/8/8/8/7R b - - 0 1", 2},
    {"suicide_in_1", SuicideRules(), "7r/8/8/8/8/8/8/R7 w - - 0 1", 1},
    {"suicide_in_2", SuicideRules(), "7r/8/8/8/8/8/8/RR6 w - - 0 1", 2},
    // Black is left without a move and with more pieces: under Suicide that loses.
    {"suicide_fewer_pieces_in_1", SuicideRules(), "8/8/8/p1p1p3/P1P1p2p/4P3/7P/8 w - - 0 1", 1},
};

class VariantWins : public ::testing::TestWithParam<WinCase> {};

TEST_P(VariantWins, FoundAndCounted) {
    const WinCase& c = GetParam();
    const VariantPosition position = At(c.fen);
    const Found found = SearchTo(position, c.rules, 6);
    ASSERT_TRUE(found.move.has_value());
    EXPECT_TRUE(Legal(position, c.rules, *found.move));
    ASSERT_FALSE(found.infos.empty());
    const expert::VariantInfo& last = found.infos.back();
    EXPECT_EQ(last.mateIn, c.mateIn) << VariantMoveName(*found.move);
    EXPECT_EQ(last.score > 0, c.mateIn > 0);
    ASSERT_FALSE(last.pv.empty());
    EXPECT_EQ(last.pv[0], *found.move);
}

INSTANTIATE_TEST_SUITE_P(Table, VariantWins, ::testing::ValuesIn(WinCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VariantSearch, StartPositionsGiveLegalMovesAtDepthThree) {
    for (const Rules& rules : {AntichessRules(), GiveawayRules(), SuicideRules()}) {
        const VariantPosition start = VariantStartPosition(rules.castling);
        const Found found = SearchTo(start, rules, 3);
        ASSERT_TRUE(found.move.has_value());
        EXPECT_TRUE(Legal(start, rules, *found.move));
        ASSERT_EQ(found.infos.size(), 3u); // one per iteration, none beyond the limit
        EXPECT_EQ(found.infos.back().depth, 3);
        EXPECT_EQ(found.infos.back().mateIn, 0);
    }
}

TEST(VariantSearch, FixedDepthIsRepeatableAndKeepsToTheRootMoves) {
    // The game window's levels search to a fixed depth: the same search gives the same move,
    // even from a searcher whose table holds an earlier search.
    const Rules rules = AntichessRules();
    const VariantPosition position =
        At("rnbqkbnr/pppp1ppp/8/4p3/8/4P3/PPPP1PPP/RNBQKBNR w - - 0 2");
    expert::VariantSearcher searcher;
    expert::Limits limits;
    limits.depth = 6;
    std::vector<std::uint64_t> nodes;
    std::optional<VariantMove> first;
    for (int k = 0; k < 2; ++k) {
        const auto move =
            searcher.Search(position, rules, limits, {},
                            [&](const expert::VariantInfo& i) { nodes.push_back(i.nodes); });
        ASSERT_TRUE(move.has_value());
        if (k == 0) first = move;
        EXPECT_EQ(*move, *first);
    }
    ASSERT_EQ(nodes.size(), 12u);
    EXPECT_TRUE(std::equal(nodes.begin(), nodes.begin() + 6, nodes.begin() + 6));
    // Told to choose among two moves, it plays one of them.
    VariantMoveList list;
    GenerateVariantMoves(position, rules, &list);
    const std::vector<VariantMove> two{list.moves[3], list.moves[7]};
    const auto chosen = searcher.Search(position, rules, limits, {}, {}, two);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_NE(std::find(two.begin(), two.end(), *chosen), two.end());
}

TEST(VariantSearch, NoMoveWhenTheGameIsOver) {
    // White has lost every piece: it has won, there is nothing to play.
    EXPECT_FALSE(SearchTo(At("7r/8/8/8/8/8/8/8 w - - 0 1"), AntichessRules(), 3).move);
}

TEST(VariantSearch, RaisedStopFlagStillGivesALegalMove) {
    const Rules rules = GiveawayRules();
    const VariantPosition start = VariantStartPosition(true);
    expert::VariantSearcher searcher;
    std::atomic<bool> stop{true};
    searcher.SetStopFlag(&stop);
    int iterations = 0;
    const auto move = searcher.Search(start, rules, expert::Limits{}, {},
                                      [&](const expert::VariantInfo&) { ++iterations; });
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(Legal(start, rules, *move));
    EXPECT_EQ(iterations, 0);
}

TEST(VariantSearch, StopEndsAnUnboundedSearchWithALegalMove) {
    const Rules rules = AntichessRules();
    const VariantPosition start = VariantStartPosition(false);
    expert::VariantSearcher searcher;
    std::optional<VariantMove> move;
    std::atomic<bool> done{false};
    std::thread thinking([&] {
        move = searcher.Search(start, rules, expert::Limits{});
        done = true;
    });
    // Asked again until it answers: a request before the search begins is not kept.
    while (!done) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        searcher.Stop();
    }
    thinking.join();
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(Legal(start, rules, *move));
}

TEST(VariantSearch, NodeLimitEndsTheSearch) {
    const Rules rules = AntichessRules();
    const VariantPosition start = VariantStartPosition(false);
    expert::VariantSearcher searcher;
    expert::Limits limits;
    limits.nodes = 2000;
    std::uint64_t nodes = 0;
    const auto move = searcher.Search(start, rules, limits, {},
                                      [&](const expert::VariantInfo& i) { nodes = i.nodes; });
    ASSERT_TRUE(move.has_value());
    EXPECT_TRUE(Legal(start, rules, *move));
    EXPECT_LE(nodes, 2000u);
}

TEST(VariantSearch, EqualCountWithoutAMoveIsADrawUnderSuicide) {
    // h3 is White's only move and leaves Black without one, three pieces each.
    const Found found = SearchTo(At("8/8/8/p1p5/P1P4p/8/7P/8 w - - 0 1"), SuicideRules(), 4);
    ASSERT_FALSE(found.infos.empty());
    EXPECT_EQ(found.infos.back().score, 0);
    EXPECT_EQ(found.infos.back().mateIn, 0);
}

TEST(VariantSearch, FiftyMovesDrawScoresZero) {
    // Black has more to lose, but any king move is the hundredth ply without capture or pawn.
    const Rules rules = AntichessRules();
    const Found drawn = SearchTo(At("7k/7p/8/8/8/8/8/K7 w - - 99 80"), rules, 3);
    ASSERT_FALSE(drawn.infos.empty());
    EXPECT_EQ(drawn.infos.back().score, 0);
    const Found open = SearchTo(At("7k/7p/8/8/8/8/8/K7 w - - 0 80"), rules, 3);
    ASSERT_FALSE(open.infos.empty());
    EXPECT_NE(open.infos.back().score, 0);
}

TEST(VariantSearch, ThirdRepetitionScoresZero) {
    const Rules rules = AntichessRules();
    const VariantPosition position = At("7k/7p/8/8/8/8/8/K7 w - - 0 80");
    // Every position White can move to has stood twice before.
    std::vector<PositionKey> earlier;
    VariantMoveList list;
    GenerateVariantMoves(position, rules, &list);
    for (const VariantMove& move : list) {
        VariantPosition after = position;
        MakeVariantMove(&after, move);
        earlier.insert(earlier.end(), 2, KeyOf(after));
    }
    const Found found = SearchTo(position, rules, 3, earlier);
    ASSERT_FALSE(found.infos.empty());
    EXPECT_EQ(found.infos.back().score, 0);
}

} // namespace
