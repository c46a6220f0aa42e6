// The Expert's transposition table: a fixed array of two-entry buckets, allocated when it is
// sized and never during a search. One slot keeps the deepest result, the other the newest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
};

class TranspositionTable {
  public:
    /// A table of about `megabytes` MB (at least one bucket).
    explicit TranspositionTable(std::size_t megabytes);
    void Resize(std::size_t megabytes);
    void Clear();

    /// The entry stored for `key`, or nullptr.
    const TableEntry* Probe(std::uint64_t key) const;
    void Store(std::uint64_t key, int score, Move move, int depth, Bound bound);

  private:
    struct Bucket {
        TableEntry deep, recent;
    };
    std::vector<Bucket> buckets_;
    std::uint64_t mask_ = 0;
};

} // namespace expert
