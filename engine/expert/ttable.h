// The Expert's transposition table: a fixed array of two-entry buckets, allocated when it is
// sized and never during a search. One slot keeps the deepest result, the other the newest.
// Any number of threads may probe and store at once without a lock: each slot holds its data
// and its key XOR its data, so that a slot torn by two writers reads as empty, never as wrong.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/rules/types.h"

namespace expert {

using fast::Move;
using fast::NullMove;

enum class Bound : std::uint8_t { None, Upper, Lower, Exact };

struct TableEntry {
    std::uint64_t key = 0;
    std::int32_t score = 0;
    Move move = NullMove;
    std::int8_t depth = 0;
    Bound bound = Bound::None;
    std::uint8_t generation = 0; ///< the search that stored it, counted modulo 256
};

class TranspositionTable {
  public:
    /// A table of about `megabytes` MB (at least one bucket).
    explicit TranspositionTable(std::size_t megabytes);
    void Resize(std::size_t megabytes);
    void Clear();
    /// Starts a new search: what earlier searches stored gives way first to what this one finds.
    void NewSearch() { generation_ = static_cast<std::uint8_t>(generation_ + 1); }

    /// A copy of the entry stored for `key`, if any.
    std::optional<TableEntry> Probe(std::uint64_t key) const;
    void Store(std::uint64_t key, int score, Move move, int depth, Bound bound);

  private:
    struct Slot {
        std::atomic<std::uint64_t> check{0}; ///< the key XOR data
        std::atomic<std::uint64_t> data{0};
    };
    struct Bucket {
        Slot deep, recent;
    };
    static TableEntry Read(const Slot& slot);
    static void Write(Slot& slot, const TableEntry& e);

    std::unique_ptr<Bucket[]> buckets_;
    std::size_t count_ = 0;
    std::uint64_t mask_ = 0;
    std::uint8_t generation_ = 0;
};

} // namespace expert
