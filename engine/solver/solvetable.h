// The solver's transposition table: proof and disproof numbers by position, in buckets of four
// entries of a fixed-size array. A full bucket gives up the entry whose search cost the least
// work (nodes spent below it), so large proofs and disproofs outlive small guesses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

/// The numbers of a position from the side to move's view: `phi` is the proof number of "the
/// side to move reaches its goal" (the attacker: a win; the defender: no win for the attacker),
/// `delta` the proof number of the opposite. 0 proves, Infinity refutes.
struct Numbers {
    std::uint32_t phi = 1, delta = 1;
    std::uint16_t plies = 0; ///< once decided: plies to the end along the proof found
};

constexpr std::uint32_t Infinity = 1u << 30;

struct TableEntry {
    std::uint64_t key = 0;
    std::uint32_t phi = 0, delta = 0;
    std::uint32_t work = 0; ///< 0: the entry is empty
    std::uint16_t plies = 0;
};

class SolveTable {
  public:
    /// A table of about `megabytes` (at least one bucket).
    explicit SolveTable(std::size_t megabytes);

    /// The entry for `key`, or nullptr.
    const TableEntry* Find(std::uint64_t key) const;
    /// Stores the numbers of `key`, found with `work` nodes, over its old entry or the
    /// cheapest one of its bucket.
    void Store(std::uint64_t key, const Numbers& n, std::uint64_t work);
    void Clear();
    std::size_t Entries() const { return entries_.size(); }

  private:
    static constexpr std::size_t BucketSize = 4;
    std::vector<TableEntry> entries_;
    std::size_t mask_ = 0; ///< buckets - 1
    TableEntry* Bucket(std::uint64_t key) { return &entries_[(key & mask_) * BucketSize]; }
    const TableEntry* Bucket(std::uint64_t key) const {
        return &entries_[(key & mask_) * BucketSize];
    }
};

} // namespace solver
