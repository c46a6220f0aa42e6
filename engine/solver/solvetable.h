// The solver's transposition table: proof and disproof numbers by position, in buckets of three
// entries (one cache line each) of a fixed-size array. A full bucket gives up the entry whose
// search cost the least work (nodes spent below it), so large proofs and disproofs outlive
// small guesses.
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
    std::uint32_t keyLow = 0, keyHigh = 0; // halves: an entry of 20 bytes, three to a line
    std::uint32_t phi = 0, delta = 0;
    std::uint16_t plies = 0;
    std::uint16_t work = 0; ///< the nodes spent below it on a log scale; 0: the entry is empty

    std::uint64_t Key() const { return std::uint64_t{keyHigh} << 32 | keyLow; }
};

class SolveTable {
  public:
    /// A table of about `megabytes` (at least one bucket).
    explicit SolveTable(std::size_t megabytes);

    /// The entry for `key`, or nullptr.
    const TableEntry* Find(std::uint64_t key) const;
    /// Asks the memory for the bucket of `key` ahead of a Find.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&buckets_[key & mask_]); }
    /// Stores the numbers of `key`, found with `work` nodes, over its old entry or the
    /// cheapest one of its bucket. A decided entry keeps its numbers.
    void Store(std::uint64_t key, const Numbers& n, std::uint64_t work);
    void Clear();
    std::size_t Entries() const { return buckets_.size() * BucketSize; }

  private:
    static constexpr std::size_t BucketSize = 3;
    struct alignas(64) Bucket {
        TableEntry entries[BucketSize];
    };
    static_assert(sizeof(Bucket) == 64, "a bucket is one cache line");
    std::vector<Bucket> buckets_;
    std::size_t mask_ = 0; ///< buckets - 1
};

} // namespace solver
