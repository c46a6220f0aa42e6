// The game as numbered move pairs in SAN, the last move marked and the result at the end.
#pragma once

#include <QTextEdit>

#include "engine/analysis/review.h"
#include "engine/notation/gamerecord.h"

class MoveListPanel : public QTextEdit {
    Q_OBJECT
  public:
    explicit MoveListPanel(QWidget* parent = nullptr);

    /// Shows `game`, scrolled to its last move.
    void ShowGame(const GameRecord& game);
    /// The same with `review`'s marks after the moves, a marked move's better line as its
    /// tooltip; without a review, as ShowGame(game).
    void ShowGame(const GameRecord& game, const GameReview* review);

  signals:
    /// The pointer is over a marked move, whose better line is `note`, or has left it (empty).
    void NoteHovered(const QString& note);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QString hovered_;
};

/// The lines the panel shows, "1. e3 g6" and so on, the result last when the game is over.
QStringList MoveListLines(const GameRecord& game);
/// The same with `review`'s marks after the moves: "1. e3?! g6".
QStringList MoveListLines(const GameRecord& game, const GameReview* review);
