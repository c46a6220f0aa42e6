// The Expert player: a search of its own for the same rules, apart from the classic levels'
// SearchMove. Each Searcher owns its tables and counters, so two can run at once on two threads;
// one Searcher may also search on several threads at once (SetThreads).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/rules/board.h"

namespace tables {
class TableSet;
}

namespace expert {

/// Limits of one search; zero means no limit of that kind. With none at all the search runs
/// until Stop() (or until the game is solved).
struct Limits {
    int depth = 0;
    std::uint64_t nodes = 0;
    int milliseconds = 0;
    /// A search bounded by nodes or depth starts from an empty table so that it is repeatable;
    /// this keeps what earlier searches learnt instead. Searches bounded by time always keep it.
    bool keepTable = false;
    /// How many best lines to search and report (1 to 5): the first is the move to play.
    int multiPv = 1;
    /// Under a clock: no iteration starts after this many milliseconds, unless the best move
    /// wavers or the score falls (a forced line starts none sooner); `milliseconds` is then the
    /// hard limit, never passed. 0: three fifths of `milliseconds`; equal to it: all of it
    /// ("movetime"), whatever the iterations find.
    int softMilliseconds = 0;
};

/// What a finished iteration found, for UCI info lines.
struct Info {
    int depth = 0;
    int score = 0;     ///< centipawn-like, from the side to move's point of view
    int mateIn = 0;    ///< moves to a forced win (> 0) or loss (< 0); 0 when none is proven
    std::uint64_t nodes = 0;
    int milliseconds = 0;
    std::vector<PackedMove> pv;
    int multipv = 1; ///< which of the best lines this is, 1 the best
};

class Searcher {
public:
    explicit Searcher(std::size_t hashMegabytes = 16);
    ~Searcher();
    Searcher(const Searcher&) = delete;
    Searcher& operator=(const Searcher&) = delete;

    /// Reallocates the transposition table (not during a search).
    void SetHashSize(std::size_t megabytes);
    /// Forgets everything learnt (a new game).
    void Clear();

    /// The move `side` should play on `board` under `variant` (RulesVariant), -1 when it has no
    /// move. `history` holds the earlier positions of the game, oldest first, for repetitions.
    /// `onInfo` is called after each completed iteration, on the searching thread.
    PackedMove Search(const Board& board, int side, int variant, const Limits& limits,
                      const std::vector<Board>& history = {},
                      const std::function<void(const Info&)>& onInfo = {});

    /// Endgame tables to look positions up in, null for none. With them the root plays the
    /// tables' best move (the fastest win, the longest loss) and the search takes their results
    /// as exact.
    void SetTables(std::shared_ptr<const tables::TableSet> tables);

    /// Before a search bounded by time, a proof search looks for a forced win with a share
    /// of the time and plays it when it finds one (on by default; off, the search is all).
    /// Never with several lines, root moves of the caller's choice or limits of nodes or depth.
    void SetProofSearch(bool on);

    /// With pruning off the search is a plain alpha-beta of its evaluation: no table cut-offs,
    /// reductions, extensions or capture search. For tests that compare it with a minimax.
    void SetPruning(bool on);

    /// The searches from now on choose among `moves` only at the root (those of them that are
    /// legal; all moves when none is, or when `moves` is empty).
    void SetRootMoves(std::vector<PackedMove> moves);
    /// A flag owned by the caller that stops the searches from now on as Stop() does; unlike
    /// Stop(), one raised before a search begins is not lost. Null for none.
    void SetStopFlag(const std::atomic<bool>* flag);

    /// Asks a running search to return its best move so far; safe from any thread, honoured
    /// within a few milliseconds.
    void Stop();

    /// How many threads search (1 to 256; not during a search). The helpers search the same
    /// root through the shared table and the first thread's move is played; with one thread
    /// the search is the same, node for node, as it always was. A node limit counts the first
    /// thread's nodes; Info::nodes counts all.
    void SetThreads(int count);
    int Threads() const;
    /// Where the time limits are read, in milliseconds from any fixed moment; null for the
    /// machine's steady clock. For tests that run the search on a fake clock.
    void SetClock(std::function<std::int64_t()> nowMs);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace expert
