// One material's table in memory and on disk: for each side to move and each index, whether
// the side to move wins or loses and in how many plies the game ends, or that retrograde
// analysis left the position unresolved (play can go round for ever: no one can force a win).
//
// The file: a 32-byte header (magic "NMTB", version, rules, bytes per entry, the material's
// codes, the number of indices, a checksum of the entries), then the entries of side 1 to move
// and of side 2 to move, one or two bytes each (two only when some distance passes 126).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/tables/indexer.h"
#include "engine/tables/material.h"

namespace tables {

/// What a position is worth to the side to move.
enum class Outcome : std::uint8_t { Win, Loss, Draw };

struct TableResult {
    Outcome outcome = Outcome::Draw;
    int plies = 0; ///< plies to the end of the game with best play; 0 for a draw
    friend bool operator==(const TableResult&, const TableResult&) = default;
};

/// An entry as the generator keeps it: 0 unresolved, Unused for an index of no position, else
/// 1 + 2 * plies, plus 1 for a loss.
using Entry = std::uint16_t;
constexpr Entry Unresolved = 0;
constexpr Entry Unused = 0xFFFF;
constexpr Entry WinEntry(int plies) { return static_cast<Entry>(1 + 2 * plies); }
constexpr Entry LossEntry(int plies) { return static_cast<Entry>(2 + 2 * plies); }
constexpr bool IsLoss(Entry e) { return e != Unresolved && e != Unused && (e - 1) % 2 == 1; }
constexpr int PliesOf(Entry e) { return (e - 1) / 2; }
/// The longest distance that one byte per entry holds.
constexpr int MaxBytePlies = 126;

TableResult ResultOf(Entry e);

class Table {
  public:
    Table(Material m, int variant, std::vector<Entry> side1, std::vector<Entry> side2);

    const Material& material() const { return material_; }
    int variant() const { return variant_; }
    const Indexer& indexer() const { return indexer_; }
    Entry At(int sideToMove, std::uint64_t index) const {
        const std::uint64_t at = (sideToMove == 1 ? 0 : size_) + index;
        return bytes_ == 1 ? (data_[at] == 0xFF ? Unused : data_[at])
                           : static_cast<Entry>(data_[2 * at] | data_[2 * at + 1] << 8);
    }
    /// The bytes of the file, header included.
    std::string Serialize() const;
    int BytesPerEntry() const { return bytes_; }
    /// The memory its entries take.
    std::uint64_t MemoryBytes() const { return data_.size(); }

  private:
    friend std::optional<Table> ParseTable(const std::string& bytes, std::string* error);
    Table(Material m, int variant, int bytes, std::vector<std::uint8_t> data);

    Material material_;
    int variant_;
    Indexer indexer_;
    std::uint64_t size_;
    int bytes_;
    std::vector<std::uint8_t> data_;
};

/// The table in these bytes, or nullopt with the reason in `error`: a wrong magic, version or
/// rules, a material that is no canonical one, a size or checksum that does not match.
std::optional<Table> ParseTable(const std::string& bytes, std::string* error);

/// The file name of a material's table: "KQvK.kmd.nmt" (KingMustDie) or "KQvK.amd.nmt".
std::string TableFileName(const Material& m, int variant);

/// Writes the table to `path` (through a temporary file, so a reader never sees half of it).
bool SaveTable(const Table& table, const std::string& path, std::string* error);

/// Reads `path`; nullopt with the reason for a missing, short or damaged file, or one of other
/// rules or material than `expected`.
std::optional<Table> LoadTable(const std::string& path, const Material& expected, int variant,
                               std::string* error);

} // namespace tables
