// A folder of tables, looked up by position: each material's file is read the first time a
// position of it is asked about, and kept. Safe to probe from any number of threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "engine/rules/board.h"
#include "engine/rules/position.h"
#include "engine/tables/table.h"

namespace tables {

/// How much memory the tables read from files may take at once (a whole folder of four-piece
/// tables under All must die is more than four gigabytes): beyond it the tables used longest ago
/// are let go, to be read again when they are asked about.
inline constexpr std::uint64_t DefaultTableMemory = std::uint64_t{1} << 30;

class TableSet {
  public:
    /// The tables in `directory`; an empty name is a set without tables. Those read from it
    /// take at most `memoryBytes` at once (the one last read always stays).
    explicit TableSet(std::string directory = {}, std::uint64_t memoryBytes = DefaultTableMemory);

    const std::string& Directory() const { return directory_; }

    /// The most pieces of any table file in the folder (or added) under `variant`, 0 when
    /// there is none.
    int MaxPieces(int variant) const { return maxPieces_[variant != 0 ? 1 : 0].load(); }

    /// The result for `side` to move under `variant` (RulesVariant), nullopt when the position
    /// has more pieces than a table, its table is missing or damaged, or a pawn stands on its
    /// first or last rank. A game already over (a side without its king or its pieces) is a
    /// result at 0 plies.
    std::optional<TableResult> Probe(const Board& board, int side, int variant) const;
    std::optional<TableResult> Probe(const fast::Position& position, int side, int variant) const;

    /// The same as the stored entry (Unresolved for a draw), for the generator.
    std::optional<Entry> ProbeEntry(const fast::Position& position, int side, int variant) const;

    /// Adds a table made in memory, taking the place of its file.
    void Add(std::shared_ptr<const Table> table);
    /// Forgets the tables `drop` names (to bound memory while generating).
    void Drop(const std::function<bool(const Material&)>& drop);

    /// The bytes of the tables read from files and held now.
    std::uint64_t HeldBytes() const;

  private:
    // A material's table: null for one whose file is missing or damaged. `used` is the count
    // of files read when it was last asked about, which orders the tables for letting go;
    // a table added in memory (`pinned`) stays.
    struct Slot {
        std::shared_ptr<const Table> table;
        std::uint64_t bytes = 0;
        bool pinned = false;
        mutable std::atomic<std::uint64_t> used{0};
    };

    std::shared_ptr<const Table> Find(const Material& canonical, int variant) const;
    // With the lock held: lets go of the tables used longest ago, but `keep`, while the files'
    // tables take more than the budget.
    void Trim(std::uint64_t keep) const;

    std::string directory_;
    std::uint64_t budget_;
    std::atomic<int> maxPieces_[2] = {0, 0};
    mutable std::shared_mutex mutex_;
    mutable std::atomic<std::uint64_t> reads_{0};
    mutable std::uint64_t held_ = 0; // under the lock
    // By material key and rules.
    mutable std::unordered_map<std::uint64_t, std::unique_ptr<Slot>> tables_;
};

/// Where the game looks for tables: $XDG_DATA_HOME/nullmate/tables, else
/// ~/.local/share/nullmate/tables; empty when neither variable is set.
std::string DefaultTableDirectory();

/// The tables of DefaultTableDirectory(), one set for the whole program (its files are read
/// once each, whoever asks).
std::shared_ptr<const TableSet> DefaultTables();

/// Reads the default folder afresh, after tables were made into it; searches that hold the
/// set before keep it.
void RefreshDefaultTables();

} // namespace tables
