// The board window: owns the one game board and carries every game command.
#pragma once

#include <optional>
#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "engine/rules/board.h"
#include "platform/viewtimer.h"
#include "view/gamerecordkeeper.h"
#include "view/boardinput.h"
#include "view/pointernote.h"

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

    /// The record of the game, in step with the board.
    const GameRecordKeeper& Record() const { return record_; }
    /// The game as PGN, with the players, the level and the rules in force.
    QString GamePgn() const;
    /// The position on the board as FEN, with the player to move.
    QString PositionFen() const;
    /// Sets up the game or position in the file: a PGN (its last game), a FEN or a 64-byte
    /// saved position. Returns the message for the user, with nothing changed, when it cannot.
    std::optional<QString> OpenGameFile(const QString& path);
    /// Writes the game as PGN, or the board's 64 bytes when the name ends in ".sav", replacing
    /// the file whole or not at all. Returns the message for the user when it fails.
    std::optional<QString> SaveGameAs(const QString& path);

    /// Ends the Expert search in progress, if any, and forgets its move. Every command that
    /// changes the game or its settings calls it first.
    void StopThinking();
    /// Stops the search, makes the change (a level, the rules, Stop), then lets the computer
    /// make the reply it still owes the player, under the new settings: a change of mind about
    /// the level never skips the computer's turn.
    void ChangeSettings(const std::function<void()>& change);
    /// True while the Expert search runs on its thread; board input is ignored meanwhile.
    bool IsThinking() const;
    /// At Expert the reply, the hint and the autoplay moves come from the Expert search, on a
    /// thread of its own; the other levels search in the handler.
    void SetExpertLevel(bool on);
    bool IsExpertLevel() const { return expertLevel_; }
    /// The Expert search's limits: one second a move unless a test or a measurement asks for
    /// others.
    void SetExpertLimits(const expert::Limits& limits);

  signals:
    /// The record changed: a move, a take-back, a new or set-up game, a result.
    void RecordChanged();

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
    /// Replays what the last Undo took back, in order; nothing when there is nothing to redo.
    void OnEditRedo();
    /// Puts the game as PGN on the clipboard.
    void OnEditCopy();
    /// Puts the position as FEN on the clipboard.
    void OnEditCopyPosition();
    /// Sets up the game or position on the clipboard when it holds a FEN or PGN; anything
    /// else is ignored, and a FEN or PGN that cannot be played here is refused in a box.
    void OnEditPaste();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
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

    // Games set up from a file or the clipboard.
    void SetUpGame(const GameRecord& game, int variant);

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
    GameRecordKeeper record_;
    BoardInput input_;
    PointerNote note_{this}; ///< why a selected piece has no target
    /// True while a finished game's message box is up: ticks arriving in its modal loop would
    /// otherwise move on the finished game's board.
    bool finishedGameShown_ = false;
    bool expertLevel_ = false;
    bool replyOwed_ = false; // the Expert search thinks about the reply to the player's move
    std::unique_ptr<ExpertPlayer> expert_; // made at the first use of Expert
};
