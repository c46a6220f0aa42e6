/*
 * Answers position queries from per-material table files, loaded on first use into one map keyed
 * by material and rules. A probe counts the pieces, settles finished games, swaps colours when the
 * material isn't canonical, then has Find fetch the table and reads one entry from it. Find looks
 * under a shared lock, reads the file with no lock held, then inserts under the exclusive lock and
 * trims to the memory budget. Tables leave as shared pointers, so one dropped from the map lives
 * on until its last user is done.
 */
#include "engine/tables/tableset.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

namespace tables {

namespace {

// The rules take the lowest bit, so both variants of a material sit side by side: key 5 gives 10
// for variant 0 and 11 for any other.
std::uint64_t SlotKey(const Material& m, int variant) {
    return m.Key() << 1 | static_cast<std::uint64_t>(variant != 0 ? 1 : 0);
}

struct Placed {
    int code, square;
};

} // namespace

TableSet::TableSet(std::string directory, std::uint64_t memoryBytes)
    : directory_(std::move(directory)), budget_(memoryBytes) {
    // Without this an empty name would still be handed to the directory scan. Only file names are
    // looked at here; no table is opened.
    if (directory_.empty()) return;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(directory_, ec)) {
        const std::string name = item.path().filename().string();
        for (int variant : {0, 1}) {
            const std::string tail = variant != 0 ? ".kmd.nmt" : ".amd.nmt";
            // The length test comes first, since the subtraction would wrap around for a name
            // shorter than the tail. A name that is nothing but the tail is skipped too.
            if (name.size() <= tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
                continue;
            if (auto m = ParseMaterial(name.substr(0, name.size() - tail.size())))
                maxPieces_[variant] = std::max(maxPieces_[variant].load(), m->Count());
        }
    }
}

std::optional<TableResult> TableSet::Probe(const Board& board, int side, int variant) const {
    fast::Position p;
    // ProbeEntry reads only the occupancy and the cells of the position, so zeros will do for the
    // values.
    const int noValues[7] = {};
    int pieces = 0;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            pieces += board.cell[f][r] != 0;
    // Counted before Load, so a crowded board is turned away without the cost of building a
    // position.
    if (pieces > MaxTablePieces) return std::nullopt;
    p.Load(board, noValues, variant);
    return Probe(p, side, variant);
}

std::optional<TableResult> TableSet::Probe(const fast::Position& position, int side,
                                           int variant) const {
    const std::optional<Entry> e = ProbeEntry(position, side, variant);
    if (!e) return std::nullopt;
    return ResultOf(*e);
}

std::optional<Entry> TableSet::ProbeEntry(const fast::Position& position, int side,
                                          int variant) const {
    const fast::Bitboard occupied = position.Occupied();
    if (fast::Count(occupied) > MaxTablePieces) return std::nullopt;
    Placed placed[MaxTablePieces];
    int count = 0, alive[3] = {0, 0, 0};
    for (fast::Bitboard b = occupied; b;) {
        const int sq = fast::PopLsb(b);
        const int code = position.cell[sq];
        placed[count++] = {code, sq};
        // Under variant 0 every piece keeps its side in the game, otherwise only a king does.
        if (variant == 0 || KindOf(code) == King) ++alive[SideOf(code)];
    }
    // Having nothing left that counts wins: the mover gets a win at 0 if it is the side that ran
    // out, a loss at 0 if its opponent did. Side1 is tested first, which settles a board where
    // both ran out.
    if (alive[Side1] == 0) return side == Side1 ? WinEntry(0) : LossEntry(0);
    if (alive[Side2] == 0) return side == Side2 ? WinEntry(0) : LossEntry(0);

    std::vector<int> codes;
    for (int i = 0; i < count; ++i)
        codes.push_back(placed[i].code);
    Material m = MaterialOf(codes);
    if (!IsCanonical(m)) {
        // The colours swapped and the board turned upside down: the same game.
        for (int i = 0; i < count; ++i) {
            placed[i].code = OpponentOf(SideOf(placed[i].code)) * 10 + KindOf(placed[i].code);
            // The file (square / 8) stays and the rank (square % 8) is mirrored: square 10 is file
            // 1, rank 2, and becomes 8 + 7 - 2 = 13.
            placed[i].square = placed[i].square / 8 * 8 + 7 - placed[i].square % 8;
        }
        // The mover swaps along with the pieces, so the entry still speaks for the side that asked
        // and needs no turning back.
        side = OpponentOf(side);
        m = Flipped(m);
    }
    const std::shared_ptr<const Table> table = Find(m, variant);
    if (table == nullptr) return std::nullopt;
    // The squares in the material's order: each code's squares in turn.
    int squares[MaxTablePieces];
    // Marks the pieces already matched, so that two pieces of the same code get two different
    // squares.
    bool used[MaxTablePieces] = {};
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j)
            if (!used[j] && placed[j].code == m.codes[i]) {
                used[j] = true;
                squares[i] = placed[j].square;
                break;
            }
        // Tested before Encode is given the squares. The colour swap only exchanges ranks 0 and 7,
        // so the answer is the same with or without it.
        if (KindOf(m.codes[i]) == Pawn && (squares[i] % 8 == 0 || squares[i] % 8 == 7))
            return std::nullopt;
    }
    const Entry e = table->At(side, table->indexer().Encode(squares));
    // Unused becomes nullopt here, while a draw's Unresolved entry goes through to the caller.
    if (e == Unused) return std::nullopt;
    return e;
}

std::shared_ptr<const Table> TableSet::Find(const Material& canonical, int variant) const {
    const std::uint64_t key = SlotKey(canonical, variant);
    {
        std::shared_lock lock(mutex_);
        if (auto at = tables_.find(key); at != tables_.end()) {
            const Slot& slot = *at->second;
            const std::uint64_t now = reads_.load(std::memory_order_relaxed);
            // Stored only when it changes, so threads probing the same table between file reads
            // don't keep writing to one shared counter.
            if (slot.used.load(std::memory_order_relaxed) != now)
                slot.used.store(now, std::memory_order_relaxed);
            // May be null: a file that failed to load is remembered, and isn't tried again on each
            // probe.
            return slot.table;
        }
    }
    std::shared_ptr<const Table> loaded;
    // Runs with no lock held, so a slow read doesn't stall probes of other tables. Two threads may
    // read the same file; the later one to insert discards its copy.
    if (!directory_.empty()) {
        const std::string path =
            (std::filesystem::path(directory_) / TableFileName(canonical, variant)).string();
        if (std::optional<Table> t = LoadTable(path, canonical, variant, nullptr))
            loaded = std::make_shared<const Table>(std::move(*t));
    }
    std::unique_lock lock(mutex_);
    auto [at, inserted] = tables_.try_emplace(key);
    if (!inserted) return at->second->table; // another thread read it meanwhile
    auto slot = std::make_unique<Slot>();
    slot->table = std::move(loaded);
    slot->bytes = slot->table ? slot->table->MemoryBytes() : 0;
    // fetch_add returns the old count, hence the + 1: with 4 reads so far the new slot gets 5,
    // above that of any table read before. Failed loads count as well.
    slot->used.store(reads_.fetch_add(1, std::memory_order_relaxed) + 1,
                     std::memory_order_relaxed);
    held_ += slot->bytes;
    at->second = std::move(slot);
    std::shared_ptr<const Table> found = at->second->table;
    Trim(key);
    return found;
}

// With a budget of 100 and 130 held, a 20-byte table used at 3 goes first (110), then a 40-byte
// one used at 5 (70), and the loop stops. Slots of 0 bytes are passed over, as they would free
// nothing. The total can stay above the budget when only `keep` is left.
void TableSet::Trim(std::uint64_t keep) const {
    if (held_ <= budget_) return;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> byUse; // (used, key)
    for (const auto& [key, slot] : tables_)
        if (key != keep && !slot->pinned && slot->bytes > 0)
            byUse.emplace_back(slot->used.load(std::memory_order_relaxed), key);
    std::sort(byUse.begin(), byUse.end());
    for (const auto& [used, key] : byUse) {
        if (held_ <= budget_) break;
        const auto at = tables_.find(key);
        held_ -= at->second->bytes;
        tables_.erase(at);
    }
}

std::uint64_t TableSet::HeldBytes() const {
    std::shared_lock lock(mutex_);
    return held_;
}

// `table` must not be null, and its material should be canonical, the only form Find looks up. The
// slot's bytes stay 0, so added tables don't count against the budget.
void TableSet::Add(std::shared_ptr<const Table> table) {
    const std::uint64_t key = SlotKey(table->material(), table->variant());
    std::unique_lock lock(mutex_);
    std::atomic<int>& most = maxPieces_[table->variant()];
    most = std::max(most.load(), table->material().Count());
    auto slot = std::make_unique<Slot>();
    slot->table = std::move(table);
    slot->pinned = true;
    // The replaced slot's bytes come off the total before the assignment below destroys it.
    if (auto at = tables_.find(key); at != tables_.end()) held_ -= at->second->bytes;
    tables_[key] = std::move(slot);
}

// `drop` runs under the exclusive lock, so it must not call back into this set. Slots without a
// table are kept, added tables can go, and MaxPieces is not lowered.
void TableSet::Drop(const std::function<bool(const Material&)>& drop) {
    std::unique_lock lock(mutex_);
    for (auto at = tables_.begin(); at != tables_.end();)
        if (at->second->table && drop(at->second->table->material())) {
            held_ -= at->second->bytes;
            at = tables_.erase(at);
        } else {
            ++at;
        }
}

namespace {

// Guards the pointer below, not the set, which has its own lock.
std::mutex gDefaultLock;
std::shared_ptr<const TableSet> gDefault;

} // namespace

std::shared_ptr<const TableSet> DefaultTables() {
    std::lock_guard lock(gDefaultLock);
    if (!gDefault) gDefault = std::make_shared<const TableSet>(DefaultTableDirectory());
    return gDefault;
}

void RefreshDefaultTables() {
    std::lock_guard lock(gDefaultLock);
    gDefault = std::make_shared<const TableSet>(DefaultTableDirectory());
}

std::string DefaultTableDirectory() {
    // A variable that is set but empty counts as unset, which keeps the path from becoming a
    // relative one.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return (std::filesystem::path(data) / "nullmate" / "tables").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (std::filesystem::path(home) / ".local" / "share" / "nullmate" / "tables").string();
    return {};
}

} // namespace tables
