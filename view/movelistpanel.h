// The game as numbered move pairs in SAN, the last move marked and the result at the end.
#pragma once

#include <QTextEdit>

#include "engine/notation/gamerecord.h"

class MoveListPanel : public QTextEdit {
    Q_OBJECT
  public:
    explicit MoveListPanel(QWidget* parent = nullptr);

    /// Shows `game`, scrolled to its last move.
    void ShowGame(const GameRecord& game);
};

/// The lines the panel shows, "1. e3 g6" and so on, the result last when the game is over.
QStringList MoveListLines(const GameRecord& game);
