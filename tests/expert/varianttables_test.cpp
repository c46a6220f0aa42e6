// The All must die tables in the online games: their results on random positions without pawns
// under Antichess against a plain exhaustive search with the online move generator, the
// positions and rules they do not hold for, the fifty-move rule's limit on a win, and the
// online search's scores with them (and, under Suicide, without any change).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/expert/variantsearch.h"
#include "engine/expert/varianttables.h"
#include "engine/rules/rules.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantmovegen.h"
#include "engine/rules/variantposition.h"
#include "engine/tables/generator.h"
#include "engine/tables/tableset.h"

namespace {

using tables::Outcome;
using tables::TableResult;

// The All must die tables of these materials and all they need, made in memory once.
const tables::TableSet& Tables() {
    static const std::shared_ptr<tables::TableSet> set = [] {
        auto s = std::make_shared<tables::TableSet>();
        for (const char* name : {"KvBB", "RvQN", "NvKR"})
            for (const tables::Material& m :
                 tables::MaterialsNeeded(*tables::ParseMaterial(name), AllMustDie)) {
                std::optional<tables::Table> t = tables::GenerateTable(m, AllMustDie, *s);
                if (t) s->Add(std::make_shared<const tables::Table>(std::move(*t)));
            }
        return s;
    }();
    return *set;
}
std::shared_ptr<const tables::TableSet> SharedTables() {
    return std::shared_ptr<const tables::TableSet>(&Tables(), [](const tables::TableSet*) {});
}

// The result within `depth` plies by plain minimax over the online move generator and game
// end: exact whenever the game ends within the horizon with best play, nullopt otherwise.
class Exhaustive {
  public:
    explicit Exhaustive(const Rules& rules) : rules_(rules) {}

    std::optional<TableResult> Solve(const VariantPosition& p, int depth) {
        VariantMoveList list;
        GenerateVariantMoves(p, rules_, &list);
        const GameEnd end = GameEndOf(p, rules_, {}, list);
        if (end.Over()) {
            if (end.draw) return TableResult{Outcome::Draw, 0};
            return TableResult{end.winner == p.sideToMove ? Outcome::Win : Outcome::Loss, 0};
        }
        std::string key(reinterpret_cast<const char*>(&p.board), sizeof p.board);
        key += static_cast<char>(p.sideToMove);
        key += static_cast<char>(depth);
        if (auto at = memo_.find(key); at != memo_.end()) return at->second;
        std::optional<TableResult> result;
        if (depth > 0) {
            int win = -1, loss = 0;
            bool allLose = true;
            for (const VariantMove& move : list) {
                VariantPosition child = p;
                MakeVariantMove(&child, move);
                const auto r = Solve(child, depth - 1);
                if (!r || r->outcome == Outcome::Draw) allLose = false;
                else if (r->outcome == Outcome::Loss)
                    win = win < 0 ? r->plies + 1 : std::min(win, r->plies + 1);
                else loss = std::max(loss, r->plies + 1);
            }
            if (win >= 0) result = TableResult{Outcome::Win, win};
            else if (allLose) result = TableResult{Outcome::Loss, loss};
        }
        memo_.emplace(std::move(key), result);
        return result;
    }

  private:
    Rules rules_;
    std::unordered_map<std::string, std::optional<TableResult>> memo_;
};

// A random position of this material (either colour may own either half), no side without
// pieces, a random side to move.
VariantPosition RandomPosition(const char* material, std::mt19937& rng) {
    const tables::Material m = *tables::ParseMaterial(material);
    VariantPosition p;
    const bool swap = rng() % 2;
    for (int code : m.codes) {
        if (swap) code = OpponentOf(SideOf(code)) * 10 + KindOf(code);
        int f, r;
        do {
            f = static_cast<int>(rng() % 8);
            r = static_cast<int>(rng() % 8);
        } while (p.board.cell[f][r] != 0);
        p.board.cell[f][r] = static_cast<PieceCode>(code);
    }
    p.sideToMove = 1 + static_cast<int>(rng() % 2);
    return p;
}

struct Case {
    const char* material;
    int depth; // the horizon of the exhaustive search
};
// Three and four pieces, kings among them and not, sliders and leapers.
const Case Cases[] = {{"KvBB", 7}, {"RvQN", 5}, {"NvKR", 5}};

TEST(VariantTablesTest, AgreeWithAnExhaustiveSearchUnderAntichess) {
    const Rules rules = AntichessRules();
    int beyond = 0; // results past the horizon (draws among them), of all materials
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.material);
        Exhaustive plain(rules);
        std::mt19937 rng(2027);
        int decided = 0;
        for (int n = 0; n < 40; ++n) {
            const VariantPosition p = RandomPosition(c.material, rng);
            const std::optional<TableResult> table = expert::VariantTableResult(Tables(), p, rules, 4);
            ASSERT_TRUE(table) << "n " << n;
            const std::optional<TableResult> exact = plain.Solve(p, c.depth);
            if (table->outcome != Outcome::Draw && table->plies <= c.depth) {
                ++decided;
                ASSERT_TRUE(exact) << "table " << table->plies << " plies, n " << n;
                EXPECT_EQ(*exact, *table) << "n " << n;
            } else {
                ++beyond;
                EXPECT_FALSE(exact) << "table " << static_cast<int>(table->outcome) << ' '
                                    << table->plies << ", search " << (exact ? exact->plies : -1)
                                    << ", n " << n;
            }
        }
        EXPECT_GT(decided, 0); // the horizon reaches some of the results
    }
    EXPECT_GT(beyond, 0);
}

// A position of the tables: Black's knight must take White's rook.
VariantPosition KnightTakes() {
    VariantPosition p;
    p.board.cell[2][2] = Side1 * 10 + Knight;
    p.board.cell[3][4] = Side2 * 10 + Rook;
    p.board.cell[0][7] = Side2 * 10 + King;
    p.sideToMove = Side1;
    return p;
}

TEST(VariantTablesTest, HoldOnlyWithoutPawnsOrCastlingAndUnderTheirRules) {
    const VariantPosition plain = KnightTakes();
    ASSERT_TRUE(expert::VariantTableResult(Tables(), plain, AntichessRules(), 4));
    VariantPosition pawn = plain;
    pawn.board.cell[7][3] = Side2 * 10 + Pawn;
    VariantPosition castling = plain;
    castling.castling = WhiteKingside;
    const struct {
        const char* what;
        VariantPosition position;
        Rules rules;
        int maxPieces;
        bool holds;
    } cases[] = {
        {"Antichess", plain, AntichessRules(), 4, true},
        {"Giveaway", plain, GiveawayRules(), 4, true},
        {"All must die", plain, AllMustDieRules(), 4, true},
        {"Suicide", plain, SuicideRules(), 4, false},
        {"King must die", plain, KingMustDieRules(), 4, false},
        {"a pawn", pawn, AntichessRules(), 4, false},
        {"a castling right", castling, GiveawayRules(), 4, false},
        {"more pieces than looked up", plain, AntichessRules(), 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expert::VariantTableResult(Tables(), c.position, c.rules, c.maxPieces).has_value(),
                  c.holds)
            << c.what;
}

TEST(VariantTablesTest, AWinLongerThanTheFiftyMoveRuleLeavesIsNotTaken) {
    std::mt19937 rng(7);
    int checked = 0;
    for (int n = 0; n < 200 && checked < 5; ++n) {
        VariantPosition p = RandomPosition("RvQN", rng);
        const auto table = expert::VariantTableResult(Tables(), p, AntichessRules(), 4);
        ASSERT_TRUE(table);
        if (table->outcome == Outcome::Draw || table->plies < 3) continue;
        ++checked;
        p.halfMoveClock = 100 - table->plies; // the last move ends the game on the 100th ply
        EXPECT_EQ(expert::VariantTableResult(Tables(), p, AntichessRules(), 4), table);
        ++p.halfMoveClock;
        EXPECT_FALSE(expert::VariantTableResult(Tables(), p, AntichessRules(), 4));
        // Without the rule the clock does not count.
        Rules noFifty = AntichessRules();
        noFifty.fiftyMoveRule = false;
        EXPECT_EQ(expert::VariantTableResult(Tables(), p, noFifty, 4), table);
    }
    EXPECT_EQ(checked, 5);
}

// The online search's score and move from `p` at `depth`.
struct Found {
    expert::VariantInfo info;
    std::optional<VariantMove> move;
};
Found SearchAt(const VariantPosition& p, const Rules& rules, int depth, bool withTables) {
    expert::VariantSearcher searcher;
    if (withTables) searcher.SetTables(SharedTables());
    Found found;
    found.move = searcher.Search(p, rules, expert::Limits{.depth = depth}, {},
                                 [&](const expert::VariantInfo& i) { found.info = i; });
    return found;
}

TEST(VariantTablesTest, TheOnlineSearchScoresAndPlaysByTheTables) {
    const Rules rules = AntichessRules();
    std::mt19937 rng(99);
    int wins = 0, losses = 0, draws = 0;
    for (int n = 0; n < 60; ++n) {
        const VariantPosition p = RandomPosition(n % 2 ? "RvQN" : "NvKR", rng);
        if (GameEndOf(p, rules).Over()) continue;
        const auto table = expert::VariantTableResult(Tables(), p, rules, 4);
        ASSERT_TRUE(table);
        // Every move's result must be in the tables for a search of one ply to know them all.
        VariantMoveList list;
        GenerateVariantMoves(p, rules, &list);
        bool known = true;
        for (const VariantMove& move : list) {
            VariantPosition child = p;
            MakeVariantMove(&child, move);
            known = known && expert::VariantTableResult(Tables(), child, rules, 4).has_value();
        }
        if (!known) continue;
        const Found f = SearchAt(p, rules, 1, true);
        ASSERT_TRUE(f.move);
        const int win = expert::VariantWinScore - table->plies;
        const int expected = table->outcome == Outcome::Draw ? 0
                             : table->outcome == Outcome::Win ? win : -win;
        EXPECT_EQ(f.info.score, expected) << "n " << n;
        // The move played keeps the result, a win at its shortest.
        VariantPosition after = p;
        MakeVariantMove(&after, *f.move);
        const auto next = expert::VariantTableResult(Tables(), after, rules, 4);
        ASSERT_TRUE(next);
        if (table->outcome == Outcome::Win) {
            ++wins;
            EXPECT_EQ(*next, (TableResult{Outcome::Loss, table->plies - 1})) << "n " << n;
            EXPECT_EQ(f.info.mateIn, (table->plies + 1) / 2) << "n " << n;
        } else if (table->outcome == Outcome::Draw) {
            ++draws;
            EXPECT_EQ(next->outcome, Outcome::Draw) << "n " << n;
        } else {
            ++losses;
        }
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses + draws, 0);
}

TEST(VariantTablesTest, SuicideSearchesAsWithoutTables) {
    // A side without a move counts pieces there: the tables' wins may be losses.
    const Rules rules = SuicideRules();
    std::mt19937 rng(5);
    for (int n = 0; n < 12; ++n) {
        const VariantPosition p = RandomPosition("RvQN", rng);
        if (GameEndOf(p, rules).Over()) continue;
        const Found with = SearchAt(p, rules, 5, true);
        const Found without = SearchAt(p, rules, 5, false);
        EXPECT_EQ(with.move, without.move) << "n " << n;
        EXPECT_EQ(with.info.score, without.info.score) << "n " << n;
        EXPECT_EQ(with.info.nodes, without.info.nodes) << "n " << n;
    }
}

} // namespace
