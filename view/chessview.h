// The board window: owns the one game board and carries every game command.
#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "engine/board.h"
#include "platform/viewtimer.h"

class ExpertPlayer;
class QPainter;
namespace expert {
struct Limits;
}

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

    /// Ends the Expert search in progress, if any, and forgets its move. Every command that
    /// changes the game or its settings calls it first.
    void StopThinking();
    /// True while the Expert search runs on its thread; board input is ignored meanwhile.
    bool IsThinking() const;
    /// At Expert the reply, the hint and the autoplay moves come from the Expert search, on a
    /// thread of its own; the other levels search in the handler.
    void SetExpertLevel(bool on);
    bool IsExpertLevel() const { return expertLevel_; }
    /// The Expert search's limits: one second a move unless a test or a measurement asks for
    /// others.
    void SetExpertLimits(const expert::Limits& limits);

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
    bool event(QEvent* event) override;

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
    void ApplyReply(PackedMove reply);
    void AnnounceFinishedGame(const QString& text);

    // Autoplay and the hint.
    PackedMove TakeFreshOpening();
    PackedMove ChooseAutoplayMove(int side);
    void FinishAutoplayTick(int side, PackedMove move);
    void ShowHint(PackedMove move);

    // The Expert level.
    ExpertPlayer& Expert();
    void ExpertTick(int side);
    /// Starts the Expert search for `side`; `then` gets its move on this thread.
    void ThinkThen(int side, std::function<void(PackedMove)> then);

    Board board_;
    ViewTimer timer_;
    /// True while a finished game's message box is up: ticks arriving in its modal loop would
    /// otherwise move on the finished game's board.
    bool finishedGameShown_ = false;
    bool expertLevel_ = false;
    std::unique_ptr<ExpertPlayer> expert_; // made at the first use of Expert
};
