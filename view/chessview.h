// The board window: owns the one game board and carries every game command.
#pragma once

#include <QString>
#include <QWidget>

#include "engine/board.h"
#include "platform/viewtimer.h"

class QPainter;

class CChessView : public QWidget {
    Q_OBJECT
  public:
    /// Sets the level to Easy and lays out a new game with the player to move.
    explicit CChessView(QWidget* parent = nullptr);
    ~CChessView() override;

    Board& GetBoard() { return board_; }
    const Board& GetBoard() const { return board_; }

    /// Draws the whole picture, 8 * SquareSize pixels square, with its top-left at the origin.
    void OnDraw(QPainter* target) const;

    /// The board's 8 * SquareSize pixels square.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    /// Whether the autoplay timer runs, and the id of its QTimerEvents (0 when it does not).
    bool IsAutoplayTimerRunning() const { return timer_.IsRunning(); }
    int AutoplayTimerId() const { return timer_.Id(); }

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

    // New games.
    void MarkGameFresh();
    void ClearHistoryAndMarkers();
    PackedMove PresetOpening() const;

    // The player's move and the computer's reply.
    bool IsPlayerPiece(int file, int rank) const;
    void SelectPiece(int file, int rank);
    void TryPlayerMove(int file, int rank);
    void PlayMove(PackedMove move);
    void ComputerReplies();
    void AnnounceFinishedGame(const QString& text);

    // Autoplay.
    PackedMove ChooseAutoplayMove(int side);

    Board board_;
    ViewTimer timer_;
    /// True while a finished game's message box is up: ticks arriving in its modal loop would
    /// otherwise move on the finished game's board.
    bool finishedGameShown_ = false;
};
