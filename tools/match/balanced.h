// Balanced opening sets: short random lines under one game's rules, kept when a short search of
// our own finds no forced win for either side and scores the position near equal. The Expert
// judges our two rule sets, the variant search the online games.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/rules/rules.h"
#include "engine/rules/variantposition.h"

struct BalanceSettings {
    Rules rules = KingMustDieRules();
    int minPlies = 4, maxPlies = 8; ///< a line's length, drawn evenly from this range
    int depth = 10;                 ///< plies of the search that judges a line
    double threshold = 1.0;         ///< the largest score kept either way, in pawns
};

/// The plies of the search that judges a line by default: 10 for the Expert (our rules), 6 for
/// the variant search (the online games), which has no table and takes some 25 times as long
/// for two plies more.
int DefaultJudgeDepth(const Rules& rules);

struct Verdict {
    bool kept = false;
    int score = 0;  ///< the search's score for the side to move, in its evaluation's units
    int mateIn = 0; ///< moves to a proven win (> 0) or loss (< 0) of the side to move; 0 none
};

/// Judges lines from the initial layout with a search of its own: one judge a thread.
class OpeningJudge {
  public:
    explicit OpeningJudge(const BalanceSettings& settings);
    ~OpeningJudge();
    OpeningJudge(const OpeningJudge&) = delete;
    OpeningJudge& operator=(const OpeningJudge&) = delete;

    /// Whether the game after `line` (which leaves it running) is balanced: nothing proven
    /// within the search's depth, and its score within the threshold. Repeatable.
    Verdict Judge(const std::vector<VariantMove>& line);

  private:
    struct Searches;
    BalanceSettings settings_;
    std::unique_ptr<Searches> searches_;
};

struct BalancedSet {
    std::string lines; ///< one opening a line, in the order they were drawn
    int made = 0;
    int tried = 0;      ///< lines drawn
    int ended = 0;      ///< lines that end the game, or that ReadOpenings refuses
    int repeated = 0;   ///< lines that reach a position an earlier line reached
    int won = 0;        ///< lines after which the search proves a win for a side
    int unbalanced = 0; ///< lines the search scores beyond the threshold
};

/// Up to `count` balanced openings from `seed` (fewer only when random lines of that length
/// run out of new positions), judged on `threads` threads; the same set for a seed whatever
/// the number of threads. The lines are what ReadOpenings reads for our rules and
/// ReadVariantOpenings for the online games'.
BalancedSet BalancedOpenings(const BalanceSettings& settings, int count, std::uint64_t seed,
                             int threads);
