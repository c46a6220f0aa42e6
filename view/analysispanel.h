// The live analysis beside the board: the Expert's view of the position shown, searched on a
// thread of its own and restarted whenever that position or the rules change; paused while the
// computer thinks its own move.
#pragma once

#include <optional>

#include <QTextEdit>

#include "view/analysislines.h"
#include "view/analysisrunner.h"

class GameSession;

/// The position the window shows, with the rules in force and its move number.
AnalysedPosition ShownPosition(const GameSession& session);

class AnalysisPanel : public QTextEdit {
    Q_OBJECT
  public:
    explicit AnalysisPanel(QWidget* parent = nullptr);

    /// Analyses `position` unless it already does; while `computerThinks`, searches nothing.
    void Follow(const AnalysedPosition& position, bool computerThinks);
    /// Ends the search at once: the computer is about to think its own move. The next Follow
    /// without it starts afresh.
    void PauseForComputer();
    /// Ends the search (the panel is closed); the next Follow starts afresh.
    void Stop();

    /// What the panel says, line by line.
    QStringList Text() const { return lines_.Text(); }
    /// White's share of the evaluation bar, 0 to 1: 0.5 until a line arrives.
    double WhiteShareNow() const;
    const AnalysisRunner& Runner() const { return runner_; }
    /// For tests: a search bounded by nodes or depth, so that it ends by itself.
    void SetLimits(const expert::Limits& limits) { runner_.SetLimits(limits); }

  signals:
    /// The text, and with it the evaluation, has changed.
    void Updated();

  private:
    void Restart(const AnalysedPosition& position);
    void Refresh();

    AnalysisLines lines_;
    AnalysisRunner runner_{this};
    std::optional<AnalysedPosition> analysed_; ///< what the search is about; none when paused
};
