// The review under the move list: the evaluation graph, each side's count of marks, and the
// better line of the marked move hovered in the list or shown on the board.
#pragma once

#include <cstddef>

#include <QWidget>

#include "engine/analysis/review.h"
#include "engine/notation/gamerecord.h"

class EvaluationGraph;
class QLabel;

class ReviewPanel : public QWidget {
    Q_OBJECT
  public:
    explicit ReviewPanel(QWidget* parent = nullptr);

    /// Shows the review of `game`, with the position after `shownPly` half-moves marked and
    /// the better line of the move that led there, when it is marked.
    void ShowReview(const GameRecord& game, const GameReview& review, std::size_t shownPly);
    /// The better line of a move hovered in the move list; empty: the shown move's again.
    void ShowHoveredNote(const QString& note);

    EvaluationGraph* Graph() const { return graph_; }
    /// "White: 1 ?!, 0 ?, 1 ??  Black: ...", as one line.
    QString SummaryText() const;
    QString NoteText() const;

    /// The panel's height under the move list.
    static constexpr int PanelHeight = 150;

  signals:
    /// The graph was clicked at the position after `ply` half-moves.
    void PlyChosen(int ply);

  private:
    EvaluationGraph* graph_;
    QLabel* summary_;
    QLabel* note_;
    QString summaryLine_;
    QString shownNote_; ///< the better line of the move before the position shown
};
