#include "engine/solver/solvetable.h"

#include <algorithm>

namespace solver {

SolveTable::SolveTable(std::size_t megabytes) {
    const std::size_t wanted = std::max<std::size_t>(
        1, megabytes * 1024 * 1024 / (sizeof(TableEntry) * BucketSize));
    std::size_t buckets = 1;
    while (buckets * 2 <= wanted)
        buckets *= 2;
    entries_.assign(buckets * BucketSize, TableEntry{});
    mask_ = buckets - 1;
}

const TableEntry* SolveTable::Find(std::uint64_t key) const {
    const TableEntry* bucket = Bucket(key);
    for (std::size_t k = 0; k < BucketSize; ++k)
        if (bucket[k].work != 0 && bucket[k].key == key) return &bucket[k];
    return nullptr;
}

void SolveTable::Store(std::uint64_t key, const Numbers& n, std::uint64_t work) {
    TableEntry* bucket = Bucket(key);
    TableEntry* target = &bucket[0];
    for (std::size_t k = 0; k < BucketSize; ++k) {
        if (bucket[k].work != 0 && bucket[k].key == key) {
            target = &bucket[k];
            // The work below a position adds up over its visits; a decided result stays as
            // it was first found.
            work += target->work;
            if (target->phi == 0 || target->delta == 0) {
                target->work = static_cast<std::uint32_t>(std::min<std::uint64_t>(work, 0xFFFFFFFFu));
                return;
            }
            break;
        }
        if (bucket[k].work < target->work) target = &bucket[k];
    }
    target->key = key;
    target->phi = n.phi;
    target->delta = n.delta;
    target->plies = n.plies;
    target->work = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(work, 1, 0xFFFFFFFFu));
}

void SolveTable::Clear() { std::fill(entries_.begin(), entries_.end(), TableEntry{}); }

} // namespace solver
