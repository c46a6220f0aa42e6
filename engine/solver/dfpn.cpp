// Depth-first proof-number search. Every number is seen from the side to move (phi and delta,
// solvetable.h), so one routine serves the attacker's nodes (OR: one winning move is enough)
// and the defender's (AND: every reply must lose): phi(n) = min delta(child), delta(n) = sum
// phi(child). A node is searched until its numbers pass thresholds handed down by its parent;
// the children's numbers are kept in a frame of the node while it is searched, and the node's
// own in the table when it is left.
//
// The classic rules have no draw, so a game may go round for ever: a position that repeats one
// on the path counts as a failure for the attacker. Such a failure holds only on this path, so a
// result that rests on a repetition of a position above the node is not stored: proofs never
// rest on one, refutations are stored only once they no longer do.
#include <algorithm>
#include <chrono>

#include "engine/solver/solvenode.h"
#include "engine/solver/solver.h"
#include "engine/solver/solvetable.h"
#include "engine/rules/settings.h"
#include "engine/rules/splitmix.h"

namespace solver {

namespace {

constexpr std::uint16_t NoLoop = 0xFFFF;
// Deeper than this the search gives up on a line, as on a repetition: no proof rests on it.
constexpr int MaxPly = 2000;
// The line is followed no further than this, whatever the table says.
constexpr int MaxLineLength = 1000;
// The "1 + epsilon" threshold of a node's best child, which keeps the search from switching
// back and forth between two children of nearly equal numbers: up to twice the second best
// (epsilon 1, which proved more first moves in a fixed budget than a quarter or a half).
constexpr std::uint64_t EpsilonDivisor = 1;
// A few nodes go by between looks at the stop flag.
constexpr std::uint64_t StopCheckInterval = 1024;

std::uint32_t Add(std::uint32_t sum, std::uint32_t n) {
    if (sum >= Infinity || n >= Infinity) return Infinity;
    // Only a refuted or proven child makes a sum infinite.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{sum} + n, Infinity - 1));
}

std::uint32_t Clamp(std::uint64_t n) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(n, Infinity));
}

struct Child {
    Move move;
    std::uint32_t phi, delta;
    std::uint16_t plies;
    std::uint16_t loop; ///< the path index of the repeated position its numbers rest on
    bool deep;          ///< they rest on the limit of depth
};

struct Outcome {
    std::uint32_t phi, delta;
    std::uint16_t plies, loop;
    bool deep = false;
};

// The game's end seen by the side to move: reached its goal, or not.
constexpr Outcome Reached{0, Infinity, 0, NoLoop, false};
constexpr Outcome Failed{Infinity, 0, 0, NoLoop, false};

} // namespace

int SolveResult::MovesToWin() const {
    const int plies = static_cast<int>(line.size());
    if (line.empty() || verdict != Verdict::Win) return 0;
    // The attacker moves at the odd plies when it is to move, else at the even ones.
    return std::max(1, attacker == sideToMove ? (plies + 1) / 2 : plies / 2);
}

struct Solver::Impl {
    explicit Impl(std::size_t megabytes) : table(megabytes) {}

    SolveTable table;
    // Of the search under way.
    std::uint64_t salt = 0; ///< told apart in the table: the attacker and the variant
    Side attacker = Side2;
    std::uint64_t nodes = 0, budget = 0;
    const std::atomic<bool>* stop = nullptr;
    const std::atomic<bool>* alsoStop = nullptr;
    bool out = false;
    std::vector<std::uint64_t> path; ///< keys of the positions from the first to this one
    std::vector<int> reversible;     ///< by path index: the first index this one may repeat
    std::vector<Child> frames;
    Move scratch[MaxMoves]; ///< a node's moves, until they are in its frame
    std::uint64_t nextStopCheck = 0;
    std::chrono::steady_clock::time_point deadline{};
    bool timed = false;
    int maxPlies = 0; ///< 0: no limit
    int rootPly = 0;  ///< the path index of the position solved
    int below = 0;    ///< the attacker's moves in the line: only those of fewer plies; 0: any

    void Begin(int side, int variant, const SolveLimits& limits) {
        attacker = side == Side1 ? Side1 : Side2;
        salt = (attacker == Side1 ? 0x9D39247E33776D41ull : 0) ^
               (variant != AllMustDie ? 0x2AF7398005AAA5C7ull : 0);
        nodes = 0;
        budget = limits.nodes;
        stop = limits.stop;
        alsoStop = limits.alsoStop;
        out = false;
        nextStopCheck = StopCheckInterval;
        timed = limits.milliseconds > 0;
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.milliseconds);
        maxPlies = limits.maxPlies;
        // A limited search is a game of its own, and each number of plies left a position of
        // its own.
        if (maxPlies > 0) salt ^= 0x6A09E667F3BCC908ull;
        rootPly = 0;
        below = 0;
        path.clear();
        reversible.clear();
        frames.clear();
    }

    bool Out() {
        if (out) return true;
        if (nodes >= budget) out = true;
        if ((stop || alsoStop || timed) && nodes >= nextStopCheck) {
            nextStopCheck = nodes + StopCheckInterval;
            if (stop && stop->load(std::memory_order_relaxed)) out = true;
            if (alsoStop && alsoStop->load(std::memory_order_relaxed)) out = true;
            if (timed && std::chrono::steady_clock::now() >= deadline) out = true;
        }
        return out;
    }

    // Whether the side to move has reached the attacker's win: phi for the attacker, delta
    // for the defender.
    bool AttackerWon(const SolveNode& node, std::uint32_t phi, std::uint32_t delta) const {
        return (node.ToMove() == attacker ? phi : delta) == 0;
    }

    void Push(const SolveNode& node, bool irreversible) {
        const int at = static_cast<int>(path.size());
        path.push_back(node.Key());
        reversible.push_back(irreversible || at == 0 ? at : reversible.back());
    }
    void Pop() {
        path.pop_back();
        reversible.pop_back();
    }

    // The key in the table of the position on top of the path.
    std::uint64_t TableKey(const SolveNode& node) const {
        std::uint64_t key = node.Key() ^ salt;
        if (maxPlies > 0) key ^= SplitMix64(static_cast<std::uint64_t>(PliesLeft()));
        return key;
    }
    int PliesLeft() const { return maxPlies - (static_cast<int>(path.size()) - 1 - rootPly); }

    // The numbers of the position just reached (already pushed on the path), without searching it.
    Outcome Look(const SolveNode& node) const {
        if (const int winner = node.Winner()) return winner == node.ToMove() ? Reached : Failed;
        const int at = static_cast<int>(path.size()) - 1;
        for (int k = at - 2; k >= reversible[at]; k -= 2)
            if (path[k] == node.Key()) {
                Outcome o = node.ToMove() == attacker ? Failed : Reached;
                o.loop = static_cast<std::uint16_t>(k);
                return o;
            }
        // Out of plies, the attacker has not won (unless the side to move has no move).
        if (maxPlies > 0 && PliesLeft() <= 0)
            return node.CountMoves() == 0 || node.ToMove() != attacker ? Reached : Failed;
        // Too deep: a failure of the attacker on this path only, which no refutation may rest on.
        if (at >= MaxPly) {
            Outcome o = node.ToMove() == attacker ? Failed : Reached;
            o.deep = true;
            return o;
        }
        if (const TableEntry* e = table.Find(TableKey(node)))
            return {e->phi, e->delta, e->plies, NoLoop};
        const int moves = node.CountMoves();
        // A side without a move has won.
        if (moves == 0) return Reached;
        // The move count as the first guess: a defender with few replies (and captures are
        // compulsory, so often one or two) is soon beaten, an attacker with few moves soon
        // refuted.
        return {1, static_cast<std::uint32_t>(moves), 0, NoLoop};
    }

    // Searches the position on top of the path until its numbers reach a threshold, it is
    // decided or the budget is spent; stores and returns its numbers.
    // With `again`, a position decided in the table is searched all the same: its children's
    // results are wanted.
    Outcome Mid(SolveNode& node, std::uint32_t thPhi, std::uint32_t thDelta, bool again = false) {
        // Decided since its parent looked: its result stands as first found, which keeps the
        // lengths of the proofs in the table consistent, each shorter than its parent's.
        if (const TableEntry* e = table.Find(TableKey(node));
            !again && e && (e->phi == 0 || e->delta == 0))
            return {e->phi, e->delta, e->plies, NoLoop};
        ++nodes;
        const std::uint64_t startNodes = nodes;
        const int ply = static_cast<int>(path.size()) - 1;
        const int count = node.List(scratch);
        const std::size_t base = frames.size();
        frames.resize(base + count);
        // The children's buckets are asked for at once, so that their misses overlap.
        const std::uint64_t childSalt =
            salt ^ (maxPlies > 0 ? SplitMix64(static_cast<std::uint64_t>(PliesLeft() - 1)) : 0);
        for (int k = 0; k < count; ++k) {
            frames[base + k].move = scratch[k];
            table.Prefetch(node.KeyAfter(scratch[k]) ^ childSalt);
        }
        for (int k = 0; k < count; ++k) {
            Child& c = frames[base + k];
            NodeUndo u;
            const bool irreversible = node.Irreversible(c.move);
            node.Make(c.move, u);
            Push(node, irreversible);
            const Outcome o = Look(node);
            Pop();
            node.Unmake(u);
            c.phi = o.phi;
            c.delta = o.delta;
            c.plies = o.plies;
            c.loop = o.loop;
            c.deep = o.deep;
        }
        Outcome result{};
        for (;;) {
            std::uint32_t phi = Infinity, delta = 0, secondDelta = Infinity;
            int best = 0;
            for (int k = 0; k < count; ++k) {
                const Child& c = frames[base + k];
                if (c.delta < phi) {
                    secondDelta = phi;
                    phi = c.delta;
                    best = k;
                } else if (c.delta < secondDelta) {
                    secondDelta = c.delta;
                }
                delta = Add(delta, c.phi);
            }
            result = Summary(base, count, phi, delta);
            if (phi == 0 || delta == 0 || phi >= thPhi || delta >= thDelta || Out()) break;
            Child& c = frames[base + best];
            const std::uint32_t childPhi = Clamp(std::uint64_t{thDelta} - delta + c.phi);
            const std::uint32_t childDelta = std::min<std::uint32_t>(
                thPhi, Clamp(std::uint64_t{secondDelta} + secondDelta / EpsilonDivisor + 1));
            NodeUndo u;
            const bool irreversible = node.Irreversible(c.move);
            node.Make(c.move, u);
            Push(node, irreversible);
            const Outcome o = Mid(node, childPhi, childDelta);
            Pop();
            node.Unmake(u);
            Child& after = frames[base + best]; // the frames may have moved
            after.phi = o.phi;
            after.delta = o.delta;
            after.plies = o.plies;
            after.loop = o.loop;
            after.deep = o.deep;
        }
        frames.resize(base);
        const bool decided = result.phi == 0 || result.delta == 0;
        // A result that rests on a repetition of a position above this one holds on this
        // path only; one that rests on this position coming back holds wherever it stands.
        const bool clean = !result.deep && result.loop >= ply;
        if (!decided || clean)
            table.Store(TableKey(node), {result.phi, result.delta, result.plies},
                        nodes - startNodes + 1);
        if (clean) result.loop = NoLoop;
        return result;
    }

    // The node's numbers from its children's, with the length and the repetition that a
    // decided result rests on: reached, its shortest reaching child's, clean ones first;
    // failed, its longest child's and the earliest repetition of any.
    Outcome Summary(std::size_t base, int count, std::uint32_t phi, std::uint32_t delta) const {
        Outcome o{phi, delta, 0, NoLoop};
        if (phi == 0) {
            int chosen = -1;
            for (int k = 0; k < count; ++k) {
                const Child& c = frames[base + k];
                if (c.delta != 0) continue;
                const Child& was = frames[base + std::max(chosen, 0)];
                if (chosen < 0 || (was.deep && !c.deep) ||
                    (was.deep == c.deep &&
                     (c.loop > was.loop || (c.loop == was.loop && c.plies < was.plies))))
                    chosen = k;
            }
            o.plies = static_cast<std::uint16_t>(std::min(frames[base + chosen].plies + 1, 0xFFFF));
            o.loop = frames[base + chosen].loop;
            o.deep = frames[base + chosen].deep;
            return o;
        }
        int longest = 0;
        for (int k = 0; k < count; ++k) {
            const Child& c = frames[base + k];
            longest = std::max<int>(longest, c.plies);
            o.loop = std::min(o.loop, c.loop);
            o.deep = o.deep || c.deep;
        }
        if (delta == 0) o.plies = static_cast<std::uint16_t>(std::min(longest + 1, 0xFFFF));
        return o;
    }

    // Runs `search` with a budget of `extra` nodes of its own.
    template <class Search> void Within(std::uint64_t extra, Search&& search) {
        const std::uint64_t saved = budget;
        budget = nodes + extra;
        out = false;
        search();
        budget = saved;
        out = false;
    }

    // Whether the move leads to a win of the attacker, searching the position again within
    // `extra` nodes (when `search`) if the table has lost its result; its plies to the end.
    bool Wins(SolveNode& node, Move m, bool search, std::uint64_t extra, int* plies) {
        NodeUndo u;
        const bool irreversible = node.Irreversible(m);
        node.Make(m, u);
        Push(node, irreversible);
        Outcome o = Look(node);
        if (search && o.phi != 0 && o.delta != 0) Within(extra, [&] { o = Mid(node, Infinity, Infinity); });
        const bool won = AttackerWon(node, o.phi, o.delta);
        Pop();
        node.Unmake(u);
        *plies = o.plies;
        return won;
    }

    // The index of the move the line takes from the position on top of the path: the
    // attacker's shortest proven win, or the defender's longest resistance; -1 when a win is
    // not (or no longer) proven. The attacker's moves are searched again only when the table
    // proves none of them.
    int Step(SolveNode& node, std::uint64_t extra, const Move* moves, int count,
             int* pliesOut = nullptr) {
        int chosen = -1, chosenPlies = 0, plies = 0;
        if (node.ToMove() == attacker) {
            // The table's moves; failing them, the position searched again (one search finds a
            // winning move far sooner than one for each move); failing that, each move's.
            for (int pass = 0; pass < 3 && chosen < 0; ++pass) {
                if (pass == 1) Within(extra, [&] { Mid(node, Infinity, Infinity, true); });
                for (int k = 0; k < count && !(pass == 2 && chosen >= 0); ++k)
                    if (Wins(node, moves[k], pass == 2, extra, &plies) &&
                        (below == 0 || plies < below) && (chosen < 0 || plies < chosenPlies)) {
                        chosen = k;
                        chosenPlies = plies;
                    }
            }
            if (pliesOut) *pliesOut = chosenPlies;
            return chosen;
        }
        for (int k = 0; k < count; ++k) {
            if (!Wins(node, moves[k], true, extra, &plies)) return -1;
            if (chosen < 0 || plies > chosenPlies) {
                chosen = k;
                chosenPlies = plies;
            }
        }
        return chosen;
    }

    std::vector<PackedMove> Line(SolveNode node, std::uint64_t extra) {
        std::vector<PackedMove> line;
        while (static_cast<int>(line.size()) < MaxLineLength && node.Winner() == 0) {
            Move moves[MaxMoves];
            const int count = node.List(moves);
            if (count == 0) break;
            const int k = Step(node, extra, moves, count);
            if (k < 0) break;
            line.push_back(fast::ToPacked(moves[k]));
            NodeUndo u;
            const bool irreversible = node.Irreversible(moves[k]);
            node.Make(moves[k], u);
            // A line that comes back to a position of its own has lost its proof.
            if (std::find(path.begin(), path.end(), node.Key()) != path.end()) {
                line.pop_back();
                break;
            }
            Push(node, irreversible);
        }
        return line;
    }
};

Solver::Solver(std::size_t tableMegabytes) : impl_(std::make_unique<Impl>(tableMegabytes)) {}
Solver::~Solver() = default;

void Solver::Clear() { impl_->table.Clear(); }

SolveResult Solver::Solve(const Board& board, int side, int variant, const SolveLimits& limits,
                          int attacker) {
    const auto start = std::chrono::steady_clock::now();
    Impl& s = *impl_;
    SolveResult result;
    result.attacker = attacker == NoSide ? side : attacker;
    result.sideToMove = side;
    s.Begin(result.attacker, variant, limits);
    SolveNode node(board, side, variant);
    s.Push(node, true);
    Outcome o = s.Look(node);
    if (node.Winner() == 0 && o.phi != 0 && o.delta != 0) o = s.Mid(node, Infinity, Infinity);
    if (s.AttackerWon(node, o.phi, o.delta)) {
        result.verdict = Verdict::Win;
        const std::uint64_t searched = s.nodes;
        result.line = s.Line(node, std::max<std::uint64_t>(limits.nodes / 10, 10'000));
        s.nodes = searched;
    } else if ((o.phi == 0 || o.delta == 0) && !o.deep) {
        result.verdict = Verdict::NoWin;
    }
    result.nodes = s.nodes;
    result.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
    return result;
}

WinningChoice Solver::WinningMove(const Board& board, int attacker, int variant,
                                  std::span<const std::uint64_t> path, std::uint64_t nodes,
                                  int pliesLeft, int below) {
    Impl& s = *impl_;
    SolveLimits limits;
    limits.nodes = nodes;
    limits.maxPlies = pliesLeft;
    s.Begin(attacker, variant, limits);
    for (const std::uint64_t key : path) {
        s.path.push_back(key);
        s.reversible.push_back(0);
    }
    s.rootPly = static_cast<int>(path.size());
    s.below = below;
    SolveNode node(board, attacker, variant);
    s.Push(node, path.empty());
    WinningChoice choice;
    if (node.Winner() != 0) return choice;
    Move moves[MaxMoves];
    const int count = node.List(moves);
    const int k = count > 0 ? s.Step(node, nodes, moves, count, &choice.plies) : -1;
    if (k >= 0) choice.move = fast::ToPacked(moves[k]);
    return choice;
}

SolveResult Shorten(Solver& solver, const Board& board, int side, int variant,
                    const SolveLimits& limits, SolveResult won) {
    std::uint64_t nodes = won.nodes;
    long long milliseconds = won.milliseconds;
    // One budget for all the solves, `won`'s included.
    while (won.verdict == Verdict::Win && won.line.size() > 2 && nodes < limits.nodes &&
           (limits.milliseconds == 0 || milliseconds < limits.milliseconds)) {
        SolveLimits shorter = limits;
        shorter.nodes = limits.nodes - nodes;
        if (limits.milliseconds > 0)
            shorter.milliseconds = static_cast<int>(limits.milliseconds - milliseconds);
        shorter.maxPlies = static_cast<int>(won.line.size()) - 2;
        SolveResult next = solver.Solve(board, side, variant, shorter, won.attacker);
        nodes += next.nodes;
        milliseconds += next.milliseconds;
        if (next.verdict != Verdict::Win) break;
        won = std::move(next);
    }
    won.nodes = nodes;
    won.milliseconds = milliseconds;
    return won;
}

SolveResult SolveEither(Solver& solver, const Board& board, int side, int variant,
                        SolveLimits limits, bool shortest, bool* refuted) {
    SolveResult result = solver.Solve(board, side, variant, limits);
    if (shortest) result = Shorten(solver, board, side, variant, limits, result);
    if (refuted) *refuted = result.verdict == Verdict::NoWin;
    if (result.verdict == Verdict::Win) return result;
    if (limits.maxPlies > 0) ++limits.maxPlies;
    const int other = side == Side1 ? Side2 : Side1;
    SolveResult second = solver.Solve(board, side, variant, limits, other);
    if (shortest) second = Shorten(solver, board, side, variant, limits, second);
    second.nodes += result.nodes;
    second.milliseconds += result.milliseconds;
    if (second.verdict == Verdict::Win) return second;
    result.nodes = second.nodes;
    result.milliseconds = second.milliseconds;
    return result;
}

} // namespace solver
