#include "engine/solver/solvetable.h"

#include <algorithm>
#include <cmath>

namespace solver {

namespace {

// Work on a log scale: 1 + 1024 log2(nodes), which keeps the order of any two amounts that
// differ by a tenth of a percent.
constexpr double WorkSteps = 1024;

std::uint16_t WorkCode(std::uint64_t nodes) {
    const double code = 1 + WorkSteps * std::log2(static_cast<double>(std::max<std::uint64_t>(nodes, 1)));
    return static_cast<std::uint16_t>(std::min(code, 65535.0));
}

std::uint64_t WorkOf(std::uint16_t code) {
    return code == 0 ? 0 : static_cast<std::uint64_t>(std::exp2((code - 1) / WorkSteps));
}

// What an entry is worth keeping: its work, and a decided one as much as 256 times more work,
// since a proof that loses a part must be found again, and may then be found through its own
// positions, which no walk of it can follow.
int Worth(const TableEntry& e) {
    constexpr int DecidedBonus = 8 * static_cast<int>(WorkSteps);
    return e.work + (e.work != 0 && (e.phi == 0 || e.delta == 0) ? DecidedBonus : 0);
}

} // namespace

SolveTable::SolveTable(std::size_t megabytes) {
    const std::size_t wanted = std::max<std::size_t>(1, megabytes * 1024 * 1024 / sizeof(Bucket));
    std::size_t buckets = 1;
    while (buckets * 2 <= wanted)
        buckets *= 2;
    buckets_.assign(buckets, Bucket{});
    mask_ = buckets - 1;
}

const TableEntry* SolveTable::Find(std::uint64_t key) const {
    const Bucket& bucket = buckets_[key & mask_];
    for (const TableEntry& e : bucket.entries)
        if (e.work != 0 && e.Key() == key) return &e;
    return nullptr;
}

void SolveTable::Store(std::uint64_t key, const Numbers& n, std::uint64_t work) {
    Bucket& bucket = buckets_[key & mask_];
    TableEntry* target = &bucket.entries[0];
    for (TableEntry& e : bucket.entries) {
        if (e.work != 0 && e.Key() == key) {
            target = &e;
            // The work below a position adds up over its visits; a decided result stays as
            // it was first found.
            work += WorkOf(e.work);
            if (e.phi == 0 || e.delta == 0) {
                e.work = WorkCode(work);
                return;
            }
            break;
        }
        if (Worth(e) < Worth(*target)) target = &e;
    }
    target->keyLow = static_cast<std::uint32_t>(key);
    target->keyHigh = static_cast<std::uint32_t>(key >> 32);
    target->phi = n.phi;
    target->delta = n.delta;
    target->plies = n.plies;
    target->work = WorkCode(work);
}

void SolveTable::Clear() { std::fill(buckets_.begin(), buckets_.end(), Bucket{}); }

} // namespace solver
