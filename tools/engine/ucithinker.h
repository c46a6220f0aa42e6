// The player behind the UCI and XBoard sessions: one of the game's classic levels, or the
// Expert search.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/rules/board.h"
#include "engine/expert/expertsearch.h"
#include "engine/expert/variantsearch.h"
#include "engine/solver/solver.h"
#include "tools/engine/onlinegame.h"
#include "tools/engine/ucigo.h"
#include "tools/engine/uciposition.h"

enum class UciLevel { Easy, Medium, Hard, Expert };

/// The level named as the Level option writes it ("Easy" ... "Expert"), in any case.
bool ParseUciLevel(const std::string& name, UciLevel* out);

/// The range of UCI_Elo, from Easy to the Expert at 100 ms a move, and the level that plays
/// at `elo` (clamped into the range).
inline constexpr int MinUciElo = 800, MaxUciElo = 2180;
UciLevel LevelForElo(int elo);

/// What an iteration found, for a protocol to print in its own words.
struct ThinkInfo {
    int depth = 0;
    bool scored = false; ///< the classic levels give no score
    int score = 0;       ///< centipawn-like, for the side to move
    int mateIn = 0;      ///< moves to a proven win (> 0) or loss (< 0); 0: none proven
    std::uint64_t nodes = 0;
    long long milliseconds = 0;
    int multipv = 1;
    std::string pv; ///< coordinate moves separated by spaces
};

/// `info` as a UCI "info depth ..." line; "multipv N" only when `multiPv` lines are searched.
std::string UciInfoLine(const ThinkInfo& info, bool multiPv);

class UciThinker {
  public:
    /// Called with each iteration's result while thinking, on the thinking thread.
    using InfoSink = std::function<void(const ThinkInfo&)>;

    explicit UciThinker(std::size_t hashMegabytes)
        : expert_(hashMegabytes), hashMegabytes_(hashMegabytes) {}

    void SetLevel(UciLevel level) { level_ = level; }
    /// Reallocates the Expert's table; not while thinking.
    void SetHashSize(std::size_t megabytes) {
        expert_.SetHashSize(megabytes);
        hashMegabytes_ = megabytes;
        solver_.reset();
    }
    /// How many best lines the Expert reports (1 to 5), each as "multipv N" in its info lines.
    void SetMultiPv(int lines) { multiPv_ = lines; }
    int MultiPv() const { return multiPv_; }
    /// How many threads the Expert searches on (1 to the machine's cores); not while thinking.
    void SetThreads(int count) { expert_.SetThreads(count); }
    /// Milliseconds kept back from a budget taken from the clock.
    void SetMoveOverhead(int milliseconds) { overheadMs_ = milliseconds; }
    /// With a strength limit the level comes from `elo`; without one from SetLevel.
    void SetStrengthLimit(bool on) { limitStrength_ = on; }
    void SetElo(int elo) { elo_ = elo; }
    UciLevel Level() const { return limitStrength_ ? LevelForElo(elo_) : level_; }
    /// The endgame tables the Expert and the online search play and search with; null for none.
    void SetTables(std::shared_ptr<const tables::TableSet> tables) {
        online_.SetTables(tables);
        expert_.SetTables(std::move(tables));
    }
    /// Forgets what the Expert learnt in the game before.
    void NewGame() { expert_.Clear(); }

    /// The move for the side to move, NoMove when the game is over. At the Expert level "go
    /// mate N" (without searchmoves) first asks the solver, whose proven win within N moves is
    /// played. A classic level answers
    /// what the game's computer answers at that level and ignores the limits. The table is
    /// kept from one search to the next: only NewGame, SetHashSize and other rules clear it.
    /// The search ends soon once `stop` (if given) is raised, also when it was raised before.
    PackedMove Think(const UciPosition& position, int variant, const GoCommand& go,
                     const InfoSink& info, const std::atomic<bool>* stop = nullptr);

    /// The move for the side to move of a game under one of the online rules, nothing when
    /// the game is over. Easy, Medium and Hard search 2, 4 and 6 plies whatever the limits;
    /// Expert searches under the limits of `go` as for the classic rules.
    std::optional<VariantMove> ThinkOnline(const OnlineGame& game, const Rules& rules,
                                           const GoCommand& go, const InfoSink& info,
                                           const std::atomic<bool>* stop = nullptr);

  private:
    PackedMove ThinkClassic(const UciPosition& position, int variant, const GoCommand& go,
                            const InfoSink& info);
    PackedMove ThinkExpert(const UciPosition& position, int variant, const GoCommand& go,
                           const InfoSink& info, const std::atomic<bool>* stop, int depth = 0);

    UciLevel level_ = UciLevel::Expert;
    bool limitStrength_ = false;
    int elo_ = MaxUciElo;
    int multiPv_ = 1;
    int overheadMs_ = MoveSafetyMarginMs;
    expert::Searcher expert_;
    expert::VariantSearcher online_;
    std::size_t hashMegabytes_;
    std::unique_ptr<solver::Solver> solver_; ///< made at the first "go mate", with the Hash size
};

/// The moves of `pv` in coordinates, separated by spaces, played one after another from `board`.
std::string PvText(Board board, const std::vector<PackedMove>& pv);
