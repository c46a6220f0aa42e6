// The board window: owns the one game board and carries every game command.
#pragma once

#include <QWidget>

#include "engine/board.h"

class QPainter;

class CChessView : public QWidget {
    Q_OBJECT
  public:
    explicit CChessView(QWidget* parent = nullptr);
    ~CChessView() override;

    Board& GetBoard() { return board_; }
    const Board& GetBoard() const { return board_; }

    /// Draws the whole picture, 8 * SquareSize pixels square, with its top-left at the origin.
    void OnDraw(QPainter* target) const;

  public slots:
    void OnFileNew();
    void OnGameComputerStarts();
    void OnGameSave();
    void OnGameLoad();
    void OnGameAutoplay();
    void OnGameStop();
    void OnGameHint();
    void OnEditUndo();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    void OnLButtonDown(QPoint point);
    void OnRButtonDown(QPoint point);
    void OnTimer(int id);

    Board board_;
};
