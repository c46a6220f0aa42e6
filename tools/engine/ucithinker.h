// The player behind the UCI session: one of the game's classic levels, or the Expert search.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/rules/board.h"
#include "engine/expert/expertsearch.h"
#include "tools/engine/ucigo.h"
#include "tools/engine/uciposition.h"

enum class UciLevel { Easy, Medium, Hard, Expert };

/// The level named as the Level option writes it ("Easy" ... "Expert"), in any case.
bool ParseUciLevel(const std::string& name, UciLevel* out);

class UciThinker {
  public:
    /// Called with each "info ..." line while thinking, on the thinking thread.
    using InfoSink = std::function<void(const std::string&)>;

    explicit UciThinker(std::size_t hashMegabytes) : expert_(hashMegabytes) {}

    void SetLevel(UciLevel level) { level_ = level; }
    /// Reallocates the Expert's table; not while thinking.
    void SetHashSize(std::size_t megabytes) { expert_.SetHashSize(megabytes); }
    /// How many best lines the Expert reports (1 to 5), each as "multipv N" in its info lines.
    void SetMultiPv(int lines) { multiPv_ = lines; }
    /// Forgets what the Expert learnt in the game before.
    void NewGame() { expert_.Clear(); }

    /// The move for the side to move, NoMove when the game is over. A classic level answers
    /// what the game's computer answers at that level and ignores the limits.
    PackedMove Think(const UciPosition& position, int variant, const GoCommand& go,
                     const InfoSink& info);
    /// Makes a running Think return soon; safe from any thread. The classic search is never
    /// longer than a few milliseconds and runs to its end.
    void Stop() { expert_.Stop(); }

  private:
    PackedMove ThinkClassic(const UciPosition& position, int variant, const InfoSink& info);
    PackedMove ThinkExpert(const UciPosition& position, int variant, const GoCommand& go,
                           const InfoSink& info);

    UciLevel level_ = UciLevel::Expert;
    int multiPv_ = 1;
    expert::Searcher expert_;
};

/// The moves of `pv` in coordinates, separated by spaces, played one after another from `board`.
std::string PvText(Board board, const std::vector<PackedMove>& pv);
