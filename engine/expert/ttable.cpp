#include "engine/expert/ttable.h"

#include <algorithm>

namespace expert {

namespace {

// One slot's data in 64 bits: move, score, depth, bound and generation.
std::uint64_t Pack(const TableEntry& e) {
    // Scores beyond 16 bits mean nothing here: wins and losses lie within +-MateScore.
    const auto score = static_cast<std::uint16_t>(
        static_cast<std::int16_t>(std::clamp<std::int32_t>(e.score, -32767, 32767)));
    return std::uint64_t{e.move} | std::uint64_t{score} << 16 |
           std::uint64_t{static_cast<std::uint8_t>(e.depth)} << 32 |
           std::uint64_t{static_cast<std::uint8_t>(e.bound)} << 40 |
           std::uint64_t{e.generation} << 48;
}

} // namespace

TranspositionTable::TranspositionTable(std::size_t megabytes) { Resize(megabytes); }

void TranspositionTable::Resize(std::size_t megabytes) {
    // A power of two, so that a key's bucket is a mask of its bits.
    const std::size_t wanted = std::max<std::size_t>(1, megabytes * 1024 * 1024 / sizeof(Bucket));
    std::size_t n = 1;
    while (n * 2 <= wanted)
        n *= 2;
    // Freed before the new one is made: a smaller table must give its memory back.
    buckets_.reset();
    buckets_ = std::make_unique<Bucket[]>(n);
    count_ = n;
    mask_ = n - 1;
}

void TranspositionTable::Clear() {
    for (std::size_t i = 0; i < count_; ++i)
        for (Slot* s : {&buckets_[i].deep, &buckets_[i].recent}) {
            s->check.store(0, std::memory_order_relaxed);
            s->data.store(0, std::memory_order_relaxed);
        }
}

TableEntry TranspositionTable::Read(const Slot& slot) {
    const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
    TableEntry e;
    e.key = slot.check.load(std::memory_order_relaxed) ^ data;
    e.move = static_cast<Move>(data & 0xffff);
    e.score = static_cast<std::int16_t>(static_cast<std::uint16_t>(data >> 16));
    e.depth = static_cast<std::int8_t>(static_cast<std::uint8_t>(data >> 32));
    e.bound = static_cast<Bound>((data >> 40) & 0xff);
    e.generation = static_cast<std::uint8_t>(data >> 48);
    return e;
}

void TranspositionTable::Write(Slot& slot, const TableEntry& e) {
    const std::uint64_t data = Pack(e);
    slot.data.store(data, std::memory_order_relaxed);
    slot.check.store(e.key ^ data, std::memory_order_relaxed);
}

std::optional<TableEntry> TranspositionTable::Probe(std::uint64_t key) const {
    const Bucket& b = buckets_[key & mask_];
    for (const Slot* s : {&b.deep, &b.recent}) {
        const TableEntry e = Read(*s);
        if (e.key == key && e.bound != Bound::None) return e;
    }
    return std::nullopt;
}

void TranspositionTable::Store(std::uint64_t key, int score, Move move, int depth, Bound bound) {
    Bucket& b = buckets_[key & mask_];
    TableEntry e{key, score, move, static_cast<std::int8_t>(depth), bound, generation_};
    const TableEntry deep = Read(b.deep);
    // An entry of an earlier search gives way to any of this one.
    if (deep.key == key || depth >= deep.depth || deep.bound == Bound::None ||
        deep.generation != generation_) {
        // Keep the old move when the new result has none: it still orders the next search.
        if (move == NullMove && deep.key == key) e.move = deep.move;
        if (deep.key != key) Write(b.recent, deep);
        Write(b.deep, e);
    } else {
        const TableEntry recent = Read(b.recent);
        if (move == NullMove && recent.key == key) e.move = recent.move;
        Write(b.recent, e);
    }
}

} // namespace expert
