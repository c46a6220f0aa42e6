// A search for the online games (Antichess, Giveaway, Suicide) and any other Rules: iterative
// deepening principal variation search on a board of square sets (variantboard.h) with a
// transposition table, forced replies searched without cost, captures searched to the end, the
// endgame tables where they hold, and a small evaluation for losing chess. The classic rules keep the Expert search.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/expert/expertsearch.h"
#include "engine/rules/rules.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantposition.h"
#include "engine/tables/tableset.h"

namespace expert {

/// What a finished iteration found.
struct VariantInfo {
    int depth = 0;
    int score = 0;  ///< from the side to move's point of view; a win far above any material
    int mateIn = 0; ///< the winner's moves to a proven win (> 0) or loss (< 0); 0 when none
    std::uint64_t nodes = 0;
    int milliseconds = 0;
    std::vector<VariantMove> pv;
};

/// Scores above this (or below its negation) are proven wins (losses).
inline constexpr int VariantWinScore = 1'000'000;
inline constexpr int VariantWinBound = VariantWinScore - 10'000;

/// The side to move's static value of `position`: its moves less the other side's (a side that
/// must capture counts only its captures), the other side's pieces less its own, and a little
/// for each capture the other side has.
int VariantEvaluation(const VariantPosition& position, const Rules& rules);

class VariantSearcher {
  public:
    /// A flag owned by the caller that stops the searches from now on; one raised before a
    /// search begins stops it at once too. Null for none.
    void SetStopFlag(const std::atomic<bool>* flag) { external_ = flag; }
    /// The endgame tables its nodes without pawns look up where they hold (varianttables.h);
    /// null for none. Not while searching.
    void SetTables(std::shared_ptr<const tables::TableSet> tables) { tables_ = std::move(tables); }
    /// Asks the running search to return its best move so far; safe from any thread.
    void Stop() { stop_ = true; }

    /// The move for the side to move of `position` under `rules`, nothing when the game is over.
    /// `earlier` holds the keys of the game's positions before this one, for repetitions;
    /// `rootMoves`, when not empty, the only moves to choose among (those of them that are
    /// legal). `onInfo` is called after each completed iteration. `multiPv` of `limits` is not
    /// used; as in the Expert, a search bounded by depth or nodes starts from an empty table
    /// (and so is repeatable) unless `keepTable` is set. A search stopped before its first
    /// iteration ends still gives a legal move.
    std::optional<VariantMove> Search(const VariantPosition& position, const Rules& rules,
                                      const Limits& limits,
                                      std::span<const PositionKey> earlier = {},
                                      const std::function<void(const VariantInfo&)>& onInfo = {},
                                      const std::vector<VariantMove>& rootMoves = {});

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_; ///< the board, the table and the tables of move order

    std::shared_ptr<const tables::TableSet> tables_;
    const std::atomic<bool>* external_ = nullptr;
    std::atomic<bool> stop_{false};
};

} // namespace expert
