// The solver: depth-first proof-number search (df-pn) that proves or refutes a forced win for
// one side under King must die or All must die, within a node budget, with a table of its own
// (solvetable.h). A proof comes with its principal line: the winner's moves against the defence
// that holds out longest in the proof found. Nothing in it is process-wide: any number of
// solvers may run at once, one per thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/rules/board.h"

namespace solver {

enum class Verdict {
    Win,     ///< the attacker wins against every defence
    NoWin,   ///< the defender can keep the attacker from winning (or wins itself)
    Unknown, ///< the budget ran out first
};

struct SolveLimits {
    std::uint64_t nodes = 1'000'000;        ///< positions expanded, at most (about)
    const std::atomic<bool>* stop = nullptr; ///< raised: the search ends soon, Unknown
    const std::atomic<bool>* alsoStop = nullptr; ///< a second such flag (a caller's and its own)
    int milliseconds = 0;                    ///< past this time likewise; 0: no clock
    /// A win only within this many plies (both sides' moves) counts; 0: any win. With a
    /// limit the line is a shortest win once every shorter limit is refuted.
    int maxPlies = 0;
};

struct SolveResult {
    Verdict verdict = Verdict::Unknown;
    int attacker = NoSide;       ///< the side whose win was looked for
    int sideToMove = NoSide;     ///< in the position solved
    std::uint64_t nodes = 0;     ///< positions expanded
    long long milliseconds = 0;
    /// For a Win: the principal line, from the position given to the end of the game.
    std::vector<PackedMove> line;
    /// For a Win: the attacker's moves in the line, the number a player calls "win in N".
    int MovesToWin() const;
};

/// A move of the attacker in a proof, and the plies from the position after it to the end.
struct WinningChoice {
    PackedMove move = NoMove;
    int plies = 0;
};

class Solver {
  public:
    /// A solver with a table of about `tableMegabytes`.
    explicit Solver(std::size_t tableMegabytes = 64);
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    /// Proves or refutes a forced win for `attacker` (NoSide: the side to move) in the
    /// position of `board` with `side` to move under `variant` (a RulesVariant). The board
    /// holds piece codes only, at most MaxPiecesPerSide of a side (CheckBoard). The table is
    /// kept from one call to the next (its entries are told apart by attacker and variant).
    SolveResult Solve(const Board& board, int side, int variant, const SolveLimits& limits,
                      int attacker = NoSide);

    /// After a Win: the attacker's move in a position of the proof, with `attacker` to move,
    /// reached through the positions whose keys (KeyOf in solvenode.h) are `path`, oldest
    /// first: its shortest proven move, proven again within `nodes` when the table has lost
    /// it. A move that returns to a position of the path is never given. With `pliesLeft` the
    /// win must come within that many plies (the table of a solve limited so); with `below`
    /// the move's own plies to the end must be fewer. NoMove when none is proven.
    WinningChoice WinningMove(const Board& board, int attacker, int variant,
                              std::span<const std::uint64_t> path, std::uint64_t nodes = 100'000,
                              int pliesLeft = 0, int below = 0);

    /// Forgets every position.
    void Clear();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// `won` (a Win of Solve) made as short as `limits` allow: the position is solved again with a
/// limit two plies below the line's length, as long as that wins and the budget of `limits`
/// (for all the solves, `won`'s included) lasts. The nodes and time are those of every solve.
SolveResult Shorten(Solver& solver, const Board& board, int side, int variant,
                    const SolveLimits& limits, SolveResult won);

/// The side to move's forced win or, failing that, the other side's, each within `limits`
/// (with a limit of plies, the other side's gets one more: it moves second), made as short as
/// the same budget allows when `shortest`. `refuted` (if given) tells whether the side to move's win
/// was refuted. The nodes and time are those of every solve; a result that is not a Win proves
/// nothing about the other side.
SolveResult SolveEither(Solver& solver, const Board& board, int side, int variant,
                        SolveLimits limits, bool shortest, bool* refuted = nullptr);

} // namespace solver
