// The tables against a plain exhaustive search on random positions, their files read back and
// refused when damaged, and their lookup from any side and orientation.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <random>
#include <string>

#include "engine/analysis/evaluation_text.h"
#include "engine/expert/expertsearch.h"
#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"
#include "engine/tables/generator.h"
#include "engine/tables/tableset.h"

namespace {

using tables::Outcome;
using tables::TableResult;

// The tables of `name` and all it needs, made in memory.
void MakeTables(tables::TableSet& set, const std::string& name, int variant) {
    const std::optional<tables::Material> m = tables::ParseMaterial(name);
    ASSERT_TRUE(m) << name;
    for (const tables::Material& needed : tables::MaterialsNeeded(*m, variant)) {
        std::string error;
        std::optional<tables::Table> t = tables::GenerateTable(needed, variant, set, nullptr, &error);
        ASSERT_TRUE(t) << needed.Name() << ": " << error;
        set.Add(std::make_shared<const tables::Table>(std::move(*t)));
    }
}

// The result within `depth` plies by plain minimax over GenerateMoves and ApplyMove: exact
// whenever the game ends within the horizon with best play, nullopt otherwise.
class Exhaustive {
  public:
    explicit Exhaustive(int variant) : variant_(variant) {}

    std::optional<TableResult> Solve(const Board& b, int side, int depth) {
        if (const int w = WinnerOf(b, variant_))
            return TableResult{w == side ? Outcome::Win : Outcome::Loss, 0};
        std::string key(reinterpret_cast<const char*>(&b), sizeof b);
        key += static_cast<char>(side);
        key += static_cast<char>(depth);
        if (auto at = memo_.find(key); at != memo_.end()) return at->second;
        MoveList list;
        const int last = GenerateMoves(&b, list, side);
        std::optional<TableResult> result;
        if (last < 0) {
            result = TableResult{Outcome::Win, 0};
        } else if (depth > 0) {
            int win = -1, loss = 0;
            bool allLose = true;
            for (int k = 0; k <= last; ++k) {
                Board child = b;
                ApplyMove(&child, list[k]);
                const auto r = Solve(child, OpponentOf(side), depth - 1);
                if (!r) allLose = false;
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
    int variant_;
    std::unordered_map<std::string, std::optional<TableResult>> memo_;
};

// A random position of these codes (either colour may own either half of the material) with
// pawns on ranks 1 to 6, and no result yet.
Board RandomBoard(const tables::Material& m, std::mt19937& rng, int variant, int* side) {
    for (;;) {
        Board b{};
        const bool swap = rng() % 2;
        bool ok = true;
        for (int code : m.codes) {
            if (swap) code = OpponentOf(SideOf(code)) * 10 + KindOf(code);
            int f, r;
            do {
                f = static_cast<int>(rng() % 8);
                r = static_cast<int>(rng() % 8);
            } while (b.cell[f][r] != 0);
            if (KindOf(code) == Pawn && (r == 0 || r == 7)) ok = false;
            b.cell[f][r] = static_cast<PieceCode>(code);
        }
        *side = 1 + static_cast<int>(rng() % 2);
        if (ok && WinnerOf(b, variant) == 0) return b;
    }
}

struct Case {
    const char* material;
    int variant;
    int depth; // the horizon of the exhaustive search
};

// Materials of two and three pieces, with a king and without, with pawns (and their
// promotions) and without, sliders and leapers; the horizons keep the search to a second.
const Case Cases[] = {
    {"KvK", KingMustDie, 9},  {"KQvK", KingMustDie, 5}, {"KPvK", KingMustDie, 7},
    {"KvKN", KingMustDie, 5}, {"KvKR", KingMustDie, 5}, {"QvK", AllMustDie, 9},
    {"PvP", AllMustDie, 9},    {"NPvR", AllMustDie, 6}, {"KvBB", AllMustDie, 5},
    {"RvQ", AllMustDie, 9},    {"PPvK", AllMustDie, 6},
};

TEST(TablesTest, AgreeWithAnExhaustiveSearchOnRandomPositions) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.material);
        tables::TableSet set;
        MakeTables(set, c.material, c.variant);
        Exhaustive plain(c.variant);
        const tables::Material m = *tables::ParseMaterial(c.material);
        std::mt19937 rng(12345);
        int decided = 0;
        for (int n = 0; n < 40; ++n) {
            int side = 0;
            const Board b = RandomBoard(m, rng, c.variant, &side);
            const std::optional<TableResult> table = set.Probe(b, side, c.variant);
            ASSERT_TRUE(table);
            const std::optional<TableResult> exact = plain.Solve(b, side, c.depth);
            if (table->outcome != Outcome::Draw && table->plies <= c.depth) {
                ++decided;
                ASSERT_TRUE(exact) << "table " << table->plies << " plies, n " << n;
                EXPECT_EQ(*exact, *table) << "n " << n;
            } else {
                EXPECT_FALSE(exact) << "table " << static_cast<int>(table->outcome) << ' '
                                    << table->plies << ", search " << (exact ? exact->plies : -1);
            }
        }
        EXPECT_GT(decided, 0); // the horizon reaches some of the results
    }
}

} // namespace

namespace {

class TableFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("nullmate_tables_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string PathOf(const tables::Material& m, int variant) const {
        return (dir_ / tables::TableFileName(m, variant)).string();
    }
    std::filesystem::path dir_;
};

TEST_F(TableFileTest, RoundTripKeepsEveryEntryAndServesProbes) {
    tables::TableSet made;
    MakeTables(made, "KPvK", KingMustDie);
    for (const tables::Material& m :
         tables::MaterialsNeeded(*tables::ParseMaterial("KPvK"), KingMustDie)) {
        std::string error;
        std::optional<tables::Table> t = tables::GenerateTable(m, KingMustDie, made);
        ASSERT_TRUE(t);
        ASSERT_TRUE(tables::SaveTable(*t, PathOf(m, KingMustDie), &error)) << error;
        const std::optional<tables::Table> back =
            tables::LoadTable(PathOf(m, KingMustDie), m, KingMustDie, &error);
        ASSERT_TRUE(back) << error;
        ASSERT_EQ(back->indexer().Size(), t->indexer().Size());
        for (int side : {Side1, Side2})
            for (std::uint64_t i = 0; i < t->indexer().Size(); ++i)
                ASSERT_EQ(back->At(side, i), t->At(side, i));
    }
    // From the folder, lazily, the same answers as in memory.
    const tables::TableSet fromDisk(dir_.string());
    EXPECT_EQ(fromDisk.MaxPieces(KingMustDie), 3);
    EXPECT_EQ(fromDisk.MaxPieces(AllMustDie), 0);
    std::mt19937 rng(7);
    const tables::Material m = *tables::ParseMaterial("KPvK");
    for (int n = 0; n < 50; ++n) {
        int side = 0;
        const Board b = RandomBoard(m, rng, KingMustDie, &side);
        EXPECT_EQ(fromDisk.Probe(b, side, KingMustDie), made.Probe(b, side, KingMustDie));
    }
    // The other rules have no table here.
    int side = 0;
    EXPECT_FALSE(fromDisk.Probe(RandomBoard(m, rng, KingMustDie, &side), side, AllMustDie));
}

// A folder of more tables than the memory allowed (here the largest one's): the set lets the
// tables used longest ago go and reads them again when asked, with the same answers.
TEST_F(TableFileTest, BeyondItsMemoryTheSetLetsTablesGoAndReadsThemAgain) {
    tables::TableSet made;
    MakeTables(made, "KPvK", KingMustDie);
    std::vector<tables::Material> materials;
    std::uint64_t largest = 0;
    for (const tables::Material& m :
         tables::MaterialsNeeded(*tables::ParseMaterial("KPvK"), KingMustDie)) {
        std::optional<tables::Table> t = tables::GenerateTable(m, KingMustDie, made);
        ASSERT_TRUE(t);
        std::string error;
        ASSERT_TRUE(tables::SaveTable(*t, PathOf(m, KingMustDie), &error)) << error;
        largest = std::max(largest, t->MemoryBytes());
        if (m.Count() == 3) materials.push_back(m);
    }
    ASSERT_GE(materials.size(), 2u);
    const tables::TableSet fromDisk(dir_.string(), largest);
    std::mt19937 rng(11);
    for (int round = 0; round < 6; ++round)
        for (const tables::Material& m : materials) {
            for (int n = 0; n < 20; ++n) {
                int side = 0;
                const Board b = RandomBoard(m, rng, KingMustDie, &side);
                ASSERT_EQ(fromDisk.Probe(b, side, KingMustDie), made.Probe(b, side, KingMustDie))
                    << m.Name() << ", round " << round;
            }
            EXPECT_LE(fromDisk.HeldBytes(), largest) << m.Name();
        }
}

TEST_F(TableFileTest, DamagedShortAndForeignFilesAreRefused) {
    tables::TableSet made;
    MakeTables(made, "QvK", AllMustDie);
    const tables::Material m = *tables::ParseMaterial("KvQ");
    std::optional<tables::Table> t = tables::GenerateTable(m, AllMustDie, made);
    ASSERT_TRUE(t);
    const std::string good = t->Serialize();
    auto with = [&](std::size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } bad[] = {
        {"empty", ""},
        {"header only", good.substr(0, 32)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"one byte more", good + '\0'},
        {"magic", with(0, 'X')},
        {"version", with(4, 9)},
        {"rules", with(5, 7)},
        {"entry size", with(6, 3)},
        {"piece count", with(7, 9)},
        {"piece code", with(8, 17)},
        {"another material", with(8, 14)},
        {"an entry", with(40, static_cast<char>(good[40] ^ 0x10))},
        {"the checksum", with(24, static_cast<char>(good[24] ^ 1))},
    };
    std::string error;
    ASSERT_TRUE(tables::ParseTable(good, &error)) << error;
    for (const auto& b : bad) {
        error.clear();
        EXPECT_FALSE(tables::ParseTable(b.bytes, &error)) << b.what;
        EXPECT_FALSE(error.empty()) << b.what;
    }
    // Written over a file of the right name, each is ignored by the probe, which then knows
    // nothing of the material rather than something false.
    for (const auto& b : bad) {
        std::ofstream(PathOf(m, AllMustDie), std::ios::binary | std::ios::trunc) << b.bytes;
        const tables::TableSet set(dir_.string());
        Board board{};
        board.cell[0][0] = 25; // a white queen
        board.cell[7][7] = 16; // a black king
        EXPECT_FALSE(set.Probe(board, Side2, AllMustDie)) << b.what;
    }
    // A sound file under another material's name is refused too.
    std::ofstream(PathOf(*tables::ParseMaterial("KvR"), AllMustDie), std::ios::binary) << good;
    EXPECT_FALSE(tables::LoadTable(PathOf(*tables::ParseMaterial("KvR"), AllMustDie),
                                   *tables::ParseMaterial("KvR"), AllMustDie, &error));
}

// The files of four pieces take minutes to make, so this runs by hand on a folder made with
// `nullmate-engine tables generate` (NULLMATE_TABLES_DIR), with --gtest_also_run_disabled_tests.
TEST(TablesTest, DISABLED_FourPieceFilesAgreeWithAnExhaustiveSearch) {
    const char* dir = std::getenv("NULLMATE_TABLES_DIR");
    ASSERT_TRUE(dir) << "set NULLMATE_TABLES_DIR";
    const tables::TableSet set(dir);
    for (const int variant : {KingMustDie, AllMustDie}) {
        Exhaustive plain(variant);
        std::mt19937 rng(4);
        int decided = 0;
        for (const tables::Material& m : tables::MaterialsOf(4, variant)) {
            if (rng() % 8 != 0) continue; // one material in eight
            SCOPED_TRACE(m.Name());
            for (int n = 0; n < 10; ++n) {
                int side = 0;
                const Board b = RandomBoard(m, rng, variant, &side);
                const std::optional<TableResult> table = set.Probe(b, side, variant);
                ASSERT_TRUE(table);
                const std::optional<TableResult> exact = plain.Solve(b, side, 5);
                if (table->outcome != Outcome::Draw && table->plies <= 5) {
                    ++decided;
                    ASSERT_TRUE(exact);
                    EXPECT_EQ(*exact, *table);
                } else {
                    EXPECT_FALSE(exact);
                }
            }
        }
        std::printf("%s: %d positions decided within the horizon\n",
                    variant ? "king" : "all", decided);
    }
}

TEST(TablesTest, MaterialNamesAndTheSetsToMake) {
    for (const char* name : {"KvK", "KQvK", "KPvKN", "NvB", "PPvP"})
        EXPECT_EQ(tables::ParseMaterial(name)->Name(), name);
    for (const char* name : {"", "K", "KvKvK", "XvK", "KQRBvKN"})
        EXPECT_FALSE(tables::ParseMaterial(name)) << name;
    EXPECT_TRUE(tables::IsCanonical(*tables::ParseMaterial("KQvK")));
    EXPECT_FALSE(tables::IsCanonical(*tables::ParseMaterial("KvKQ")));
    EXPECT_EQ(tables::Flipped(*tables::ParseMaterial("KvKQ")).Name(), "KQvK");
    // Under KingMustDie a side without a king has won already: no table.
    EXPECT_FALSE(tables::IsPlayable(*tables::ParseMaterial("QvK"), KingMustDie));
    EXPECT_TRUE(tables::IsPlayable(*tables::ParseMaterial("QvK"), AllMustDie));
    EXPECT_EQ(tables::MaterialsOf(2, KingMustDie).size(), 1u);  // KvK
    EXPECT_EQ(tables::MaterialsOf(2, AllMustDie).size(), 21u);  // 6 * 7 / 2
    // Pawns last, so that a promotion's table is made first.
    const auto all3 = tables::MaterialsOf(3, AllMustDie);
    EXPECT_FALSE(all3.front().HasPawns());
    EXPECT_TRUE(all3.back().HasPawns());
}

} // namespace

namespace {

// The winner's moves as the Expert counts them: plies p end the game in ceil(p / 2) moves of
// the winner, a loss in floor(p / 2) (at least 1).
int MovesOf(const TableResult& r) {
    return r.outcome == Outcome::Win ? (r.plies + 1) / 2 : -std::max(1, r.plies / 2);
}

TEST(TablesExpertTest, TheRootPlaysTheFastestWinAndTheLongestLoss) {
    auto set = std::make_shared<tables::TableSet>();
    MakeTables(*set, "KRvK", KingMustDie);
    expert::Searcher searcher(1);
    searcher.SetTables(set);
    const tables::Material m = *tables::ParseMaterial("KRvK");
    std::mt19937 rng(99);
    int wins = 0, losses = 0;
    for (int n = 0; n < 60; ++n) {
        int side = 0;
        const Board b = RandomBoard(m, rng, KingMustDie, &side);
        const TableResult root = *set->Probe(b, side, KingMustDie);
        if (root.outcome == Outcome::Draw || root.plies == 0) continue;
        expert::Info seen;
        expert::Limits limits;
        limits.depth = 1;
        const PackedMove move = searcher.Search(b, side, KingMustDie, limits, {},
                                                [&](const expert::Info& i) { seen = i; });
        Board after = b;
        ApplyMove(&after, move);
        const TableResult child = *set->Probe(after, OpponentOf(side), KingMustDie);
        EXPECT_EQ(child.outcome, root.outcome == Outcome::Win ? Outcome::Loss : Outcome::Win);
        EXPECT_EQ(child.plies, root.plies - 1);
        EXPECT_EQ(seen.mateIn, MovesOf(root));
        EXPECT_EQ(EvaluationText(FromWhite(seen, side)),
                  std::string((root.outcome == Outcome::Win) == (side == Side2) ? "White" : "Black") +
                      " wins in " + std::to_string(std::abs(MovesOf(root))));
        (root.outcome == Outcome::Win ? wins : losses)++;
    }
    EXPECT_GT(wins, 5);
    EXPECT_GT(losses, 5);
}

TEST(TablesExpertTest, TheSearchTakesTheTablesResultsAsExact) {
    // Four pieces, no table of four: White must take the knight with the rook, into RNvB; the
    // black bishop stands where that ending is decided, but far off.
    auto set = std::make_shared<tables::TableSet>();
    MakeTables(*set, "RNvB", AllMustDie);
    Board b{};
    TableResult root;
    for (int sq = 0; sq < 64 && root.plies == 0; ++sq) {
        b = Board{};
        b.cell[0][0] = 24; // white rook
        b.cell[0][5] = 12; // black knight
        b.cell[7][7] = 22; // white knight
        if (b.cell[sq / 8][sq % 8] != 0) continue;
        b.cell[sq / 8][sq % 8] = 13; // black bishop
        MoveList list;
        if (GenerateMoves(&b, list, Side2) != 0 || KindOf(b.cell[0][5]) != Knight) continue;
        Board after = b;
        ApplyMove(&after, list[0]);
        if (after.cell[0][5] != 24) continue;
        const TableResult child = *set->Probe(after, Side1, AllMustDie);
        if (child.outcome != Outcome::Draw && child.plies >= 6)
            root = {child.outcome == Outcome::Win ? Outcome::Loss : Outcome::Win, child.plies + 1};
    }
    ASSERT_GT(root.plies, 0);
    ASSERT_FALSE(set->Probe(b, Side2, AllMustDie));

    for (const bool withTables : {false, true}) {
        expert::Searcher searcher(1);
        if (withTables) searcher.SetTables(set);
        expert::Info seen;
        expert::Limits limits;
        limits.depth = 2;
        searcher.Search(b, Side2, AllMustDie, limits, {},
                        [&](const expert::Info& i) { seen = i; });
        // At two plies the search alone cannot see an end this far off.
        if (withTables) EXPECT_EQ(seen.mateIn, MovesOf(root));
        else EXPECT_EQ(seen.mateIn, 0);
    }
}

} // namespace
