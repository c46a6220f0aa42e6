/*
 * Builds endgame tables by working backwards from decided positions. Work takes one material:
 * Start looks once at each index and settles it or counts its open moves, then Run goes through
 * the levels (plies to the end) in rising order while TakeBack passes each result to the positions
 * one quiet move earlier. Captures and promotions leave the material, so their results are read
 * from the tables in `known`, which must be there first. MaterialsNeeded lists materials in such
 * an order; GenerateTables gets it from tiers, whose materials are shared out among threads and
 * saved to files.
 */
#include "engine/tables/generator.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/rules/generate.h"

namespace tables {

namespace {

using fast::Bit;
using fast::Bitboard;
using fast::Geo;

// An entry of a level list: the index and the side to move.
constexpr std::uint32_t Pack(std::uint64_t index, int side) {
    // Index 5 with side 2 packs to 11; 11 >> 1 gives back 5 and (11 & 1) + 1 gives side 2. The
    // index must stay below 2^31 to fit.
    return static_cast<std::uint32_t>(index << 1 | static_cast<std::uint64_t>(side - 1));
}

// The retrograde analysis of one material. A position gets its value once and is then queued in
// the level of its plies, from where its predecessors are told. The material and the known tables
// are held by reference and must outlive the object.
class Work {
  public:
    Work(const Material& m, int variant, const TableSet& known)
        : m_(m), variant_(variant), known_(known), ix_(m), size_(ix_.Size()),
          count_(m.Count()) {
        for (int side : {Side1, Side2}) {
            value_[side].assign(size_, Unresolved);
            open_[side].assign(size_, 0);
            externalWin_[side].assign(size_, 0);
            externalLoss_[side].assign(size_, 0);
        }
    }

    bool Run(TableStats* stats, std::string* error, const std::atomic<bool>* cancel) {
        for (int side : {Side1, Side2})
            for (std::uint64_t i = 0; i < size_; ++i)
                if (!Start(side, i, error)) return false;
        // Rising order is what makes the lengths right: the first win to reach a position is its
        // shortest, and the last reply to be refuted is its longest defence. Both sizes are read
        // again each round because TakeBack adds levels.
        for (std::size_t d = 0; d < levels_.size() || d < seeds_.size(); ++d) {
            if (cancel && cancel->load(std::memory_order_relaxed)) return false;
            if (d < seeds_.size())
                for (std::uint32_t packed : seeds_[d]) {
                    const int side = static_cast<int>(packed & 1) + 1;
                    Entry& e = value_[side][packed >> 1];
                    // A quiet move may have won sooner: a seed at 9 whose position was resolved at
                    // level 5 is passed over here.
                    if (e == Unresolved) {
                        e = WinEntry(static_cast<int>(d));
                        Level(d).push_back(packed);
                    }
                }
            if (d >= levels_.size()) continue;
            // Resolving at level d only adds to levels past d, so the list stays put.
            for (std::size_t k = 0; k < levels_[d].size(); ++k)
                TakeBack(levels_[d][k], static_cast<int>(d));
            // Swapping with an empty vector gives the memory back, which clear() would not do.
            std::vector<std::uint32_t>().swap(levels_[d]);
        }
        if (stats) {
            *stats = {};
            for (int side : {Side1, Side2})
                for (Entry e : value_[side]) {
                    if (e == Unused) continue;
                    ++stats->positions;
                    // What no level reached is a draw: neither side can force the end. Start reads
                    // the entry that way when a larger material leads here.
                    if (e == Unresolved) ++stats->unresolved;
                    else stats->longest = std::max(stats->longest, PliesOf(e));
                }
        }
        return true;
    }

    // Moves the values out, so it can be called once, after Run has returned true.
    Table Result() { return Table(m_, variant_, std::move(value_[1]), std::move(value_[2])); }

  private:
    // May resize the outer vector, which invalidates references to other levels; that is why Run
    // indexes levels_[d] anew for each element.
    std::vector<std::uint32_t>& Level(std::size_t d) {
        if (levels_.size() <= d) levels_.resize(d + 1);
        return levels_[d];
    }

    void Resolve(int side, std::uint64_t i, Entry e) {
        value_[side][i] = e;
        Level(static_cast<std::size_t>(PliesOf(e))).push_back(Pack(i, side));
    }

    // The first look at a position: its moves out of the material are read off the smaller
    // tables; the moves that stay in it are counted.
    bool Start(int side, std::uint64_t i, std::string* error) {
        int sq[MaxTablePieces];
        // Not every index stands for a position; such holes are marked so that they are neither
        // counted nor resolved.
        if (!ix_.Decode(i, sq)) {
            value_[side][i] = Unused;
            return true;
        }
        Board board{};
        for (int j = 0; j < count_; ++j)
            board.cell[sq[j] / 8][sq[j] % 8] = static_cast<PieceCode>(m_.codes[j]);
        fast::Position p;
        const int noValues[7] = {};
        p.Load(board, noValues, variant_);
        fast::Move moves[fast::MaxListLength];
        const int n = fast::ListMoves(p, static_cast<Side>(side), moves);
        // A side without a move has won, at 0 plies. These positions are among the starting points
        // at level 0.
        if (n == 0) {
            Resolve(side, i, WinEntry(0));
            return true;
        }
        // A winner takes the shortest way and a loser the longest, so the moves out of the
        // material are folded into a minimum (-1: no win yet) and a maximum.
        int bestWin = -1, longestLoss = 0, open = 0;
        bool draw = false;
        std::uint64_t children[fast::MaxListLength];
        for (int k = 0; k < n; ++k) {
            const int from = fast::FromOf(moves[k]), to = fast::ToOf(moves[k]);
            const int moved = p.cell[from];
            const bool promotes = KindOf(moved) == Pawn && to % 8 == fast::PromotionRank(static_cast<Side>(side));
            if (p.cell[to] == 0 && !promotes) {
                int next[MaxTablePieces];
                std::copy(sq, sq + count_, next);
                *std::find(next, next + count_, from) = to;
                const std::uint64_t child = ix_.Encode(next);
                // Moves that reach the same index count once, because TakeBack also tells a parent
                // once per child. Counted twice, the parent would never get down to zero open
                // moves.
                if (std::find(children, children + open, child) == children + open)
                    children[open++] = child;
                continue;
            }
            const fast::Undo u = p.Make(moves[k]);
            // Seen from the opponent, who is then to move: its loss is a win for `side`, one ply
            // longer.
            const std::optional<Entry> e = Outside(p, OpponentOf(side));
            p.Unmake(u);
            // Without the smaller table the value cannot be known, so the whole run is given up
            // rather than the move ignored.
            if (!e) {
                if (error) *error = "missing a table that " + m_.Name() + " leads to";
                return false;
            }
            if (*e == Unresolved) draw = true;
            else if (IsLoss(*e))
                bestWin = bestWin < 0 ? PliesOf(*e) + 1 : std::min(bestWin, PliesOf(*e) + 1);
            else longestLoss = std::max(longestLoss, PliesOf(*e) + 1);
        }
        // The extra unit keeps the count above zero, so TakeBack cannot call the position lost; it
        // can still turn out a win.
        open += draw ? 1 : 0; // a way out to a draw never resolves
        // With no move left open, the results outside settle the position at once: any win is
        // taken, otherwise the loss that lasts longest.
        if (open == 0) {
            Resolve(side, i, bestWin >= 0 ? WinEntry(bestWin) : LossEntry(longestLoss));
            return true;
        }
        open_[side][i] = static_cast<std::uint8_t>(open);
        externalLoss_[side][i] = static_cast<std::uint8_t>(std::min(longestLoss, 255));
        // The win is certain but its length is not, since an open quiet move may win faster. It
        // waits in seeds_ until its level comes up, and externalWin_ keeps TakeBack from calling
        // the position lost meanwhile.
        if (bestWin >= 0) {
            externalWin_[side][i] = 1;
            if (seeds_.size() <= static_cast<std::size_t>(bestWin)) seeds_.resize(bestWin + 1);
            seeds_[bestWin].push_back(Pack(i, side));
        }
        return true;
    }

    std::optional<Entry> Outside(const fast::Position& p, int side) const {
        // The winner is asked for first: a finished game needs no table. A lookup that finds no
        // table gives nullopt, which Start reports as an error.
        if (const int w = p.Winner()) return w == side ? WinEntry(0) : LossEntry(0);
        return known_.ProbeEntry(p, side, variant_);
    }

    // Whether `side` has a capture with the pieces on `sq`.
    bool HasCapture(const int* sq, int side) const {
        Bitboard occ = 0;
        for (int j = 0; j < count_; ++j)
            occ |= Bit(static_cast<fast::Square>(sq[j]));
        for (int a = 0; a < count_; ++a) {
            if (SideOf(m_.codes[a]) != side) continue;
            const int kind = KindOf(m_.codes[a]);
            const auto from = static_cast<fast::Square>(sq[a]);
            for (int b = 0; b < count_; ++b) {
                if (SideOf(m_.codes[b]) == side) continue;
                const auto to = static_cast<fast::Square>(sq[b]);
                // Pawns capture in one direction only, so their reach depends on the side; the
                // other kinds share one set.
                const Bitboard reach = kind == Pawn ? Geo.pawnReach[side][from] : Geo.reach[kind][from];
                if (!(reach & Bit(to))) continue;
                if (kind == Bishop || kind == Rook || kind == Queen) {
                    const int k = Geo.rayTo[from][to];
                    // The squares strictly between the two. With squares numbered 0 to 7 along a
                    // ray, from 0 and to 4: {1..7} ^ {5,6,7} leaves {1,2,3,4}, and removing 4
                    // leaves {1,2,3}. Anything standing there blocks the capture.
                    if ((Geo.ray[k][from] ^ Geo.ray[k][to] ^ Bit(to)) & occ) continue;
                }
                return true;
            }
        }
        return false;
    }

    // Takes back every quiet move that leads to the position `packed`, resolved at level d,
    // and tells each position it came from.
    void TakeBack(std::uint32_t packed, int d) {
        // `side` is to move in the resolved position, so the move being taken back was its
        // opponent's.
        const int side = static_cast<int>(packed & 1) + 1, mover = OpponentOf(side);
        const std::uint64_t i = packed >> 1;
        const bool lost = IsLoss(value_[side][i]);
        int sq[MaxTablePieces];
        ix_.Decode(i, sq);
        Bitboard occ = 0;
        for (int j = 0; j < count_; ++j)
            occ |= Bit(static_cast<fast::Square>(sq[j]));
        std::uint64_t seen[MaxTablePieces * MaxMovesPerPiece];
        int seenCount = 0;
        // Handles one origin: puts piece j back on it and passes the result to that parent.
        // Captures are compulsory, so a parent in which the mover could capture never had this
        // quiet move, and Start did not count it either.
        auto from = [&](int j, int origin) {
            int before[MaxTablePieces];
            std::copy(sq, sq + count_, before);
            before[j] = origin;
            if (HasCapture(before, mover)) return; // the quiet move was not allowed there
            const std::uint64_t parent = ix_.Encode(before);
            // Two origins can encode to the same parent; it must be told once only, to match the
            // distinct children counted in Start.
            if (std::find(seen, seen + seenCount, parent) != seen + seenCount) return;
            seen[seenCount++] = parent;
            Entry& e = value_[mover][parent];
            // Already settled at this level or an earlier one, so a later result cannot improve
            // it.
            if (e != Unresolved) return;
            // One lost child is enough for the mover to win. A won child only closes one of the
            // parent's moves, and the parent is lost when the last one closes with no win outside.
            if (lost) {
                Resolve(mover, parent, WinEntry(d + 1));
            } else if (--open_[mover][parent] == 0 && !externalWin_[mover][parent]) {
                // The child resolved last is the longest defence inside the material, to be
                // weighed against the longest outside. With d = 6 and an outside loss of 9 the
                // result is max(7, 9) = 9, still a level past d.
                Resolve(mover, parent, LossEntry(std::max(d + 1, int{externalLoss_[mover][parent]})));
            }
        };
        for (int j = 0; j < count_; ++j) {
            if (SideOf(m_.codes[j]) != mover) continue;
            const auto at = static_cast<fast::Square>(sq[j]);
            const int kind = KindOf(m_.codes[j]);
            switch (kind) {
            case Pawn: {
                const int step = fast::PawnStep(static_cast<Side>(mover)), rank = sq[j] % 8;
                const int back = rank - step;
                // A pawn cannot have stood on rank 0 or 7. Leaving here when the square behind is
                // taken also rules out the double step, which would have passed over it.
                if (back < 1 || back > 6 || (occ & Bit(at + (-step)))) break;
                from(j, sq[j] - step);
                // With a step of +1 and a start on rank 1, a pawn now on rank 3 may have come from
                // rank 2 or straight from rank 1.
                if (rank == fast::PawnStartRank(static_cast<Side>(mover)) + 2 * step &&
                    !(occ & Bit(at + (-2 * step))))
                    from(j, sq[j] - 2 * step);
                break;
            }
            case Knight:
            case King: {
                // These pieces move the same way in both directions, so the squares they reach are
                // also those they came from.
                const fast::TargetList& t = kind == Knight ? Geo.knight[at] : Geo.king[at];
                for (int k = 0; k < t.count; ++k)
                    if (!(occ & Bit(t.sq[k]))) from(j, t.sq[k]);
                break;
            }
            default: {
                // The bishop's rays come first and the rook's run up to 8; the queen takes both
                // ranges.
                const int first = kind == Rook ? fast::FirstRookRay : fast::FirstBishopRay;
                const int end = kind == Bishop ? fast::FirstRookRay : 8;
                for (int k = first; k < end; ++k)
                    for (int t = 0; t < Geo.rayLength[k][at]; ++t) {
                        const fast::Square to = fast::ToOf(Geo.rayMoves[at][k][t]);
                        // A slider cannot have come from beyond another piece, so the ray ends
                        // here.
                        if (occ & Bit(to)) break;
                        from(j, to);
                    }
                break;
            }
            }
        }
    }

    const Material& m_;
    int variant_;
    const TableSet& known_;
    Indexer ix_;
    // Must stay declared after ix_, whose Size() initializes it.
    std::uint64_t size_;
    int count_;
    // Indexed by side, 1 or 2; slot 0 stays empty, here and in the three arrays below.
    std::vector<Entry> value_[3];
    std::vector<std::uint8_t> open_[3];         // moves in the material not yet resolved
    std::vector<std::uint8_t> externalWin_[3];  // a move out of the material wins
    std::vector<std::uint8_t> externalLoss_[3]; // the longest loss of a move out of it
    // By plies: levels_ holds resolved positions whose predecessors are still to be told, seeds_
    // those with a win outside that are not settled yet.
    std::vector<std::vector<std::uint32_t>> levels_, seeds_;
};

int PawnsOf(const Material& m) {
    return static_cast<int>(std::count_if(m.codes.begin(), m.codes.end(),
                                          [](int c) { return KindOf(c) == Pawn; }));
}

// A material and its flip share one table, so lists hold just the canonical one and plain
// comparison finds duplicates.
Material Canonical(const Material& m) { return IsCanonical(m) ? m : Flipped(m); }

// The materials one move of `m` leads to: one piece fewer, a pawn turned queen, or both.
std::vector<Material> NextMaterials(const Material& m, int variant) {
    std::vector<Material> next;
    auto add = [&](std::vector<int> codes) {
        Material n = MaterialOf(std::move(codes));
        if (!IsPlayable(n, variant)) return;
        n = Canonical(n);
        if (std::find(next.begin(), next.end(), n) == next.end()) next.push_back(n);
    };
    for (int i = 0; i < m.Count(); ++i) {
        std::vector<int> fewer = m.codes;
        fewer.erase(fewer.begin() + i);
        add(fewer);
        if (KindOf(m.codes[i]) != Pawn) continue;
        std::vector<int> queened = m.codes;
        // The kind is the last digit of a code, so adding the difference changes the kind and
        // leaves the side as it was.
        queened[i] += Queen - Pawn;
        add(queened);
        for (int j = 0; j < m.Count(); ++j)
            if (SideOf(m.codes[j]) != SideOf(m.codes[i])) {
                std::vector<int> both = queened;
                both.erase(both.begin() + j);
                add(both);
            }
    }
    return next;
}

// Depth first, with a material appended after all it leads to, so a table's needs come before it.
// The recursion ends because each step loses a piece or a pawn.
void AddNeeded(const Material& m, int variant, std::vector<Material>& order) {
    if (std::find(order.begin(), order.end(), m) != order.end()) return;
    for (const Material& n : NextMaterials(m, variant))
        AddNeeded(n, variant, order);
    order.push_back(m);
}

} // namespace

std::vector<Material> MaterialsNeeded(const Material& m, int variant) {
    std::vector<Material> order;
    AddNeeded(Canonical(m), variant != 0 ? 1 : 0, order);
    return order;
}

// Returns nullopt when a needed table is missing, with `error` set, or when cancelled, with
// `error` left as it was.
std::optional<Table> GenerateTable(const Material& m, int variant, const TableSet& known,
                                   TableStats* stats, std::string* error,
                                   const std::atomic<bool>* cancel) {
    Work work(m, variant != 0 ? 1 : 0, known);
    if (!work.Run(stats, error, cancel)) return std::nullopt;
    return work.Result();
}

bool GenerateTables(const std::string& directory, const GenerateOptions& options,
                    GenerateSummary* summary, std::string* error) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    // The folder itself is tested instead of `ec`, since one that exists already is fine.
    if (!std::filesystem::is_directory(directory)) {
        if (error) *error = "cannot make the folder " + directory;
        return false;
    }
    const int variant = options.variant != 0 ? 1 : 0;
    GenerateSummary total;
    std::vector<std::vector<Material>> tiers; // by pieces, then pawns: each needs only those before
    // Three pieces with one pawn lead to two pieces, or to three without a pawn; both come in
    // earlier tiers. Materials within a tier therefore never need each other and can be made in
    // parallel.
    for (int n = 2; n <= std::min(options.pieces, MaxTablePieces); ++n)
        for (int pawns = 0; pawns <= n; ++pawns) {
            std::vector<Material> tier;
            for (Material& m : MaterialsOf(n, variant))
                if (PawnsOf(m) == pawns) tier.push_back(std::move(m));
            total.materials += static_cast<int>(tier.size());
            if (!tier.empty()) tiers.push_back(std::move(tier));
        }
    TableSet known(directory);
    std::mutex lock;
    std::string failure;
    int done = 0;
    for (const std::vector<Material>& tier : tiers) {
        const int n = tier.front().Count(), pawns = PawnsOf(tier.front());
        // Only the tables of one piece fewer and of one pawn fewer are looked up from here on.
        known.Drop([&](const Material& m) {
            // For four pieces with two pawns this drops everything below three pieces and the
            // four-piece tables without pawns.
            return m.Count() < n - 1 || (m.Count() == n && PawnsOf(m) < pawns - 1);
        });
        std::size_t next = 0;
        // Run by each thread until the tier is used up. The lock covers `next`, `failure`, `done`
        // and `total`, and is released for the long work of loading or generating.
        auto worker = [&] {
            for (;;) {
                std::unique_lock guard(lock);
                // A failure in one thread stops the others once they finish the table in hand.
                if (next >= tier.size() || !failure.empty()) return;
                if (options.cancel && options.cancel->load()) return;
                const Material& m = tier[next++];
                guard.unlock();
                const std::string path =
                    (std::filesystem::path(directory) / TableFileName(m, variant)).string();
                std::ostringstream line;
                line << m.Name() << ": ";
                // A file that loads is kept as it is, so a run that was interrupted carries on
                // where it stopped.
                if (LoadTable(path, m, variant, nullptr)) {
                    line << "kept";
                } else {
                    const auto began = Clock::now();
                    TableStats stats;
                    std::string why;
                    std::optional<Table> table =
                        GenerateTable(m, variant, known, &stats, &why, options.cancel);
                    // A table that cannot be saved is treated like one that could not be made.
                    if (table && !SaveTable(*table, path, &why)) table.reset();
                    if (!table) {
                        guard.lock();
                        // The first failure is the one reported. Being cancelled is not recorded
                        // as one, so that the caller gets "cancelled".
                        if (failure.empty() && !(options.cancel && options.cancel->load()))
                            failure = why.empty() ? "stopped" : why;
                        return;
                    }
                    const double seconds =
                        std::chrono::duration<double>(Clock::now() - began).count();
                    line << stats.positions << " positions, " << stats.unresolved
                         << " unresolved, longest " << stats.longest << " plies, " << seconds
                         << " s";
                    known.Add(std::make_shared<const Table>(std::move(*table)));
                    guard.lock();
                    ++total.made;
                    total.positions += stats.positions;
                    total.unresolved += stats.unresolved;
                    guard.unlock();
                }
                guard.lock();
                total.bytes += std::filesystem::file_size(path, ec);
                ++done;
                // Called under the lock: calls come one at a time with `done` rising by one, and a
                // slow callback holds up the other workers.
                if (options.progress) options.progress(line.str(), done, total.materials);
            }
        };
        std::vector<std::thread> threads;
        // Counts from 1 because the calling thread works too: 4 threads means three started here,
        // and 0 or 1 means none.
        for (int t = 1; t < std::max(1, options.threads); ++t)
            threads.emplace_back(worker);
        worker();
        // The next tier reads this one's tables, so all of them must be finished first.
        for (std::thread& t : threads)
            t.join();
        if (!failure.empty() || (options.cancel && options.cancel->load())) {
            if (error) *error = failure.empty() ? "cancelled" : failure;
            return false;
        }
    }
    total.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (summary) *summary = total;
    return true;
}

} // namespace tables
