// What the analysis panel says about one position: the search's depth, the evaluation from
// White's side and the best lines in SAN, or the verdict when the position is already decided.
#pragma once

#include <map>
#include <optional>

#include <QStringList>

#include "engine/analysis/evaluation_text.h"
#include "engine/expert/expertsearch.h"
#include "engine/solver/solver.h"
#include "engine/rules/board.h"

/// The position analysed, as the panel numbers its moves.
struct AnalysedPosition {
    Board board{};
    int sideToMove = Side2;
    int variant = 0;
    int moveNumber = 1; ///< the full-move number of the side to move's move
    bool online = false; ///< a position of the online games, which the analysis does not know
};

/// The same position under the same rules and move number.
bool SamePosition(const AnalysedPosition& a, const AnalysedPosition& b);

class AnalysisLines {
  public:
    enum class State {
        Searching, ///< nothing found yet
        Paused,    ///< the computer is thinking its own move
        Found,     ///< at least one line has arrived
        Decided,   ///< the game is over here: nothing to search
    };

    /// A fresh page for `position`: Decided when a side has already won there, else Searching.
    void Reset(const AnalysedPosition& position);
    /// The page of the position with its lines gone, while the computer thinks.
    void Pause();
    /// Takes one line of the search, keyed by its multipv: a deeper one replaces it.
    void Add(const expert::Info& info);
    /// Takes the solver's proven win, shown below the lines until the next Reset or Pause.
    void SetProven(const solver::SolveResult& won);
    /// The side whose win is proven, else NoSide.
    int ProvenWinner() const { return proven_ ? proven_->attacker : NoSide; }

    State Current() const { return state_; }
    /// The side that has won in a decided position, else NoSide.
    int Winner() const { return winner_; }
    /// The best line's evaluation from White's side; nothing before it arrives or when decided.
    std::optional<Evaluation> Best() const;
    /// The panel's lines: a heading ("Depth 9", "Searching...", "White has won"), the
    /// evaluation ("+1.4", "White wins in 7") and one line of SAN moves per line found; then,
    /// once the solver has proven a win, "Proven: White wins in 3" and its line.
    QStringList Text() const;

  private:
    QString LineText(const expert::Info& info) const;

    AnalysedPosition position_;
    State state_ = State::Searching;
    int winner_ = NoSide;
    std::map<int, expert::Info> lines_; // by multipv, 1 the best
    std::optional<solver::SolveResult> proven_;
};
