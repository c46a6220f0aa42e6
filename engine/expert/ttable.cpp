#include "engine/expert/ttable.h"

#include <algorithm>

namespace expert {

TranspositionTable::TranspositionTable(std::size_t megabytes) { Resize(megabytes); }

void TranspositionTable::Resize(std::size_t megabytes) {
    // A power of two, so that a key's bucket is a mask of its bits.
    const std::size_t wanted = std::max<std::size_t>(1, megabytes * 1024 * 1024 / sizeof(Bucket));
    std::size_t n = 1;
    while (n * 2 <= wanted)
        n *= 2;
    // A new vector, not assign(): a smaller table must give its memory back.
    std::vector<Bucket>().swap(buckets_);
    buckets_.assign(n, Bucket{});
    mask_ = n - 1;
}

void TranspositionTable::Clear() { std::fill(buckets_.begin(), buckets_.end(), Bucket{}); }

const TableEntry* TranspositionTable::Probe(std::uint64_t key) const {
    const Bucket& b = buckets_[key & mask_];
    if (b.deep.key == key && b.deep.bound != Bound::None) return &b.deep;
    if (b.recent.key == key && b.recent.bound != Bound::None) return &b.recent;
    return nullptr;
}

void TranspositionTable::Store(std::uint64_t key, int score, Move move, int depth, Bound bound) {
    Bucket& b = buckets_[key & mask_];
    TableEntry e{key, score, move, static_cast<std::int8_t>(depth), bound};
    if (b.deep.key == key || depth >= b.deep.depth || b.deep.bound == Bound::None) {
        // Keep the old move when the new result has none: it still orders the next search.
        if (move == NullMove && b.deep.key == key) e.move = b.deep.move;
        if (b.deep.key != key) b.recent = b.deep;
        b.deep = e;
    } else {
        if (move == NullMove && b.recent.key == key) e.move = b.recent.move;
        b.recent = e;
    }
}

} // namespace expert
