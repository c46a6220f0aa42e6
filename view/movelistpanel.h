// The game as numbered move pairs in SAN, the last move marked and the result at the end; while
// an earlier position is shown, its move marked too and a note under the list. A click on a
// move asks for the position after it.
#pragma once

#include <cstddef>

#include <QTextEdit>

#include "engine/analysis/review.h"
#include "engine/notation/gamerecord.h"

class QLabel;

class MoveListPanel : public QTextEdit {
    Q_OBJECT
  public:
    explicit MoveListPanel(QWidget* parent = nullptr);

    /// Shows `game`, scrolled to its last move.
    void ShowGame(const GameRecord& game);
    /// The same with `review`'s marks after the moves, a marked move's better line as its
    /// tooltip; without a review, as ShowGame(game).
    void ShowGame(const GameRecord& game, const GameReview* review);
    /// Shows `game` with the position after `shownPly` half-moves shown: from its end, exactly
    /// as ShowGame; before it, that move marked in its own colour, scrolled to it, and the note
    /// under the list.
    void ShowGame(const GameRecord& game, std::size_t shownPly);
    /// Both: the review's marks, and the position shown.
    void ShowGame(const GameRecord& game, const GameReview* review, std::size_t shownPly);
    /// The note under the list, empty while the current position is shown.
    QString StepNote() const;

  signals:
    /// The pointer is over a marked move, whose better line is `note`, or has left it (empty).
    void NoteHovered(const QString& note);
    /// The player clicked a move: the position after `ply` half-moves is wanted.
    void PlyChosen(std::size_t ply);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void PlaceNote();

    QString hovered_;
    QLabel* note_ = nullptr;
    std::vector<std::pair<int, int>> plySpans_; ///< each move's [start, end] in the text
};

/// The lines the panel shows, "1. e3 g6" and so on, the result last when the game is over.
QStringList MoveListLines(const GameRecord& game);
/// The same with `review`'s marks after the moves: "1. e3?! g6".
QStringList MoveListLines(const GameRecord& game, const GameReview* review);
/// "Showing move 12... Qxd1", or "Showing the start", for the position after `ply` half-moves.
QString StepNoteText(const GameRecord& game, std::size_t ply);
