// The game as numbered move pairs in SAN, the last move marked and the result at the end; while
// an earlier position is shown, its move marked too and a note under the list. A click on a
// move asks for the position after it.
#pragma once

#include <cstddef>

#include <QTextEdit>

#include "engine/notation/gamerecord.h"

class QLabel;

class MoveListPanel : public QTextEdit {
    Q_OBJECT
  public:
    explicit MoveListPanel(QWidget* parent = nullptr);

    /// Shows `game`, scrolled to its last move.
    void ShowGame(const GameRecord& game);
    /// Shows `game` with the position after `shownPly` half-moves shown: from its end, exactly
    /// as ShowGame; before it, that move marked in its own colour, scrolled to it, and the note
    /// under the list.
    void ShowGame(const GameRecord& game, std::size_t shownPly);
    /// The note under the list, empty while the current position is shown.
    QString StepNote() const;

  signals:
    /// The player clicked a move: the position after `ply` half-moves is wanted.
    void PlyChosen(std::size_t ply);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceNote();

    QLabel* note_ = nullptr;
    std::vector<std::pair<int, int>> plySpans_; ///< each move's [start, end] in the text
};

/// The lines the panel shows, "1. e3 g6" and so on, the result last when the game is over.
QStringList MoveListLines(const GameRecord& game);
/// "Showing move 12... Qxd1", or "Showing the start", for the position after `ply` half-moves.
QString StepNoteText(const GameRecord& game, std::size_t ply);
