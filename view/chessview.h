// The board window: owns the one game board and carries every game command.
#pragma once

#include <QString>
#include <QWidget>

#include "engine/board.h"
#include "platform/viewtimer.h"
#include "view/boardinput.h"
#include "view/pointernote.h"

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
    /// A new game with the player to move: the starting position, no past, no frames. Stops
    /// the autoplay timer but leaves autoplay on.
    void OnFileNew();
    /// A new game in which the computer has played its preset opening; the player moves next.
    void OnGameComputerStarts();
    /// Writes the board to "game.sav", whole or not at all; a failure is reported.
    void OnGameSave();
    /// Puts the board of "game.sav" on the view with no past and no frames and stops the
    /// autoplay timer; a missing or bad file is reported and changes nothing but the hint.
    /// The view is repainted either way.
    void OnGameLoad();
    /// A new game that the computer plays for both sides, one move a tick, side 1 first.
    void OnGameAutoplay();
    /// Ends autoplay with side 2 to move: when side 1 is next, it first moves once more.
    void OnGameStop();
    /// Frames in green the move the search suggests for side 2; changes nothing else.
    void OnGameHint();
    /// Takes back side 2's last move with the reply to it; with nothing to take back, it only
    /// clears the hint and does not repaint.
    void OnEditUndo();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // `point` in the view's pixels, with the fraction a display scale gives.
    void OnLButtonDown(QPointF point);
    void OnRButtonDown(QPointF point);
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

    // Drag, keyboard cursor and the reason a piece cannot move. Every board click, from the
    // mouse, a drop or a key, goes through OnBoardClick to OnLButtonDown.
    void OnBoardClick(QPointF point, QPoint tooltipAt);
    void ExplainWhyNoTarget(QPoint tooltipAt);
    void DropCarriedPiece(QPointF point, QPoint globalPoint);
    void MoveCursor(int files, int ranks);
    void ClickCursorSquare();
    void DropSelection();
    void AnnounceCursorSquare();

    Board board_;
    ViewTimer timer_;
    BoardInput input_;
    PointerNote note_{this}; ///< why a selected piece has no target
    /// True while a finished game's message box is up: ticks arriving in its modal loop would
    /// otherwise move on the finished game's board.
    bool finishedGameShown_ = false;
};
