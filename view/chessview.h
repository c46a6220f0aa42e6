// The board window: draws the game session's board, takes the player's input and runs the
// autoplay timer; every game command goes to the session, and the window follows what changed.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "engine/rules/board.h"
#include "platform/frameclock.h"
#include "platform/viewtimer.h"
#include "platform/waitcursor.h"
#include "session/gamesession.h"
#include "session/sessionlistener.h"
#include "view/boardinput.h"
#include "view/boardorientation.h"
#include "view/expertcomputer.h"
#include "view/gamereviewer.h"
#include "view/moveglide.h"
#include "view/pointernote.h"
#include "view/promotionchooser.h"

class QPainter;
namespace expert {
struct Limits;
}

class CChessView : public QWidget, private SessionListener {
    Q_OBJECT
  public:
    /// Sets the level to Easy and lays out a new game with the player to move.
    explicit CChessView(QWidget* parent = nullptr);
    ~CChessView() override;

    /// The game's board; a test may set up a position through it.
    Board& GetBoard() { return session_.GetBoard(); }
    const Board& GetBoard() const { return session_.GetBoard(); }
    /// The game in progress.
    const GameSession& Session() const { return session_; }

    /// Draws the whole picture, 8 * SquareSize pixels square, with its top-left at the origin.
    void OnDraw(QPainter* target) const;

    /// The board's 8 * SquareSize pixels square.
    QSize sizeHint() const override;

    /// Flip board: the picture turned round, whichever side the player has. Off at start.
    void SetBoardFlipped(bool on);
    bool IsBoardFlipped() const { return flipped_; }
    /// Which way up the board is drawn and clicked: the player's side at the bottom, the other
    /// way when flipped.
    BoardOrientation Orientation() const {
        return OrientationFor(session_.PlayerSide(), flipped_);
    }
    /// The board's square at a classic size; at any size, the board of the smallest squares.
    QSize minimumSizeHint() const override;

    /// Whether the autoplay timer runs, and the id of its QTimerEvents (0 when it does not).
    bool IsAutoplayTimerRunning() const { return timer_.IsRunning(); }
    int AutoplayTimerId() const { return timer_.Id(); }

    /// The record of the game, in step with the board.
    const GameRecordKeeper& Record() const { return session_.Record(); }
    /// The game as PGN, with the players, the level and the rules it was played under.
    QString GamePgn() const;
    /// The position shown as FEN, with the side to move.
    QString PositionFen() const;
    /// Sets up the game or position in the file: a PGN (its last game), a FEN or a 64-byte
    /// saved position. Returns the message for the user, with nothing changed, when it cannot.
    std::optional<QString> OpenGameFile(const QString& path);
    /// Writes the game as PGN, the position as FEN when the name ends in ".fen", or the board's
    /// 64 bytes when it ends in ".sav", replacing the file whole or not at all. Returns the
    /// message for the user when it fails.
    std::optional<QString> SaveGameAs(const QString& path);

    /// Ends the Expert search in progress, if any; a reply it owed is made by the next Stop or
    /// change of level or rules.
    void StopThinking();
    /// The computer plays at `level` from now on; a reply it owes is made at the new level.
    void ChangeLevel(Level level);
    /// The game goes on under `variant`; a reply the computer owes is made under it.
    void ChangeRules(int variant);
    /// The game goes on under an online game's rules.
    void ChangeRules(const Rules& rules);
    /// True while the Expert search runs on its thread; board input is ignored meanwhile.
    bool IsThinking() const { return session_.IsThinking(); }
    /// Expert, or the classic level of the search depth in force.
    void SetExpertLevel(bool on);
    bool IsExpertLevel() const { return session_.IsExpertLevel(); }
    /// The Expert search's limits: one second a move unless a test or a measurement asks for
    /// others.
    void SetExpertLimits(const expert::Limits& limits);
    /// On (as at start), the Expert's timed searches run on every core but one (at least one
    /// thread); off, on one thread. Searches bounded by nodes or depth alone always run on one,
    /// so that they stay repeatable. Takes effect at the next move.
    void SetExpertUsesAllCores(bool on);
    bool ExpertUsesAllCores() const;

    /// The clocks of the game in play; a time control's choice takes effect through
    /// SetTimeControl.
    const GameClock& Clock() const { return session_.Clock(); }
    /// The control of the next new game, and at once of a game with no move yet.
    void SetTimeControl(const TimeControl& control);
    const TimeControl& NextTimeControl() const { return session_.NextTimeControl(); }
    /// Where the clocks read the time; for tests, which set it by hand.
    void SetClockSource(GameClock::TimeSource now);
    /// Whether the clocks' repaint timer runs, and the id of its QTimerEvents (0 when not).
    int ClockTimerId() const { return clockTimer_.Id(); }
    /// A file's error in a box, with the clocks stopped while it is up.
    void ReportFileError(const QString& text);
    /// Animate moves: the computer's replies and the moves of Undo and Redo glide to their
    /// squares. Off (as at start) every move shows at once and no glide timer runs.
    void SetAnimateMoves(bool on);
    bool AnimatesMoves() const { return animate_; }
    /// True while a move glides; a press on the board ends the glide at once and does nothing
    /// else, and the board takes no other input meanwhile.
    bool IsGliding() const { return glide_.IsRunning(); }
    /// The id of the glide timer's QTimerEvents, 0 when it does not run.
    int GlideTimerId() const { return glideTimer_.Id(); }
    /// The clock glides are drawn at; a test's own must outlive its use here.
    void SetFrameClock(const FrameClock* clock) { clock_ = clock; }

    /// The review of the record's game, null without one or once the record has changed.
    const GameReview* Review() const { return session_.Review(); }
    /// Runs Review game's reviews: ReviewGame unless a test gives its own.
    void SetReviewFunction(GameReviewer::ReviewFunction review);
    /// The review in progress, with its dialog.
    const GameReviewer& Reviewer() const { return reviewer_; }
    /// Shows the position after `ply` half-moves of the record (the current one at its end);
    /// the board and the move list follow.
    void ShowPly(std::size_t ply);

    /// The piece the player's pawn of `side` becomes, one of `choices`, or NoKind when the
    /// player cancels: the session asks it of the window, and the window asks the player with
    /// the promotion chooser, beside the square clicked when a click made the move.
    int ChoosePromotion(KindSet choices, int side) override;
    /// Asks the player for promotions: AskPromotion unless a test gives its own.
    void SetPromotionAsk(PromotionAsk ask) { askPromotion_ = std::move(ask); }

  signals:
    /// A review of the record's game has come and is kept with it.
    void ReviewChanged();
    /// The record changed: a move, a take-back, a new or set-up game, a result.
    void RecordChanged();
    /// Another position of the record is shown: a step through the game, or back to the game.
    void ShownPositionChanged();
    /// The clocks changed: a tick of the running one, a control set, a clock started or stopped.
    void ClocksChanged();
    /// A command or a move that came back has been followed: the position shown, the rules or
    /// the computer's thinking may be other than before.
    void ShownChanged();
    /// The computer is about to think its own move (or a hint), in the command or on its thread.
    void ComputerThinks();

  public slots:
    /// A new game with the player to move: the starting position, no past, no frames. Stops
    /// the autoplay timer but leaves autoplay on.
    void OnFileNew();
    /// A new game in which the computer has played its preset opening; the player moves next.
    void OnGameComputerStarts();
    /// A new game with the player as Black at the bottom; the computer plays White's first move.
    void OnGameNewAsBlack();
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
    /// Reviews the game in the move list on a worker thread, with a progress dialog; its marks
    /// come with ReviewChanged. Does nothing while the computer thinks or plays, says that a
    /// game with no move has nothing to review.
    void OnGameReview();
    // The steps through the game: one half-move back or forward, its start, the current position.
    void OnStepBack();
    void OnStepForward();
    void OnStepToStart();
    void OnStepToCurrent();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// At any size, the squares take the largest size at which the board fits the view.
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    /// Follows what a command of the session changed: the move list and a repaint; with
    /// `glide`, the moves it made or took back glide there when Animate moves is on.
    void Follow(Changes changes, bool glide = false);

    // What the session asks of the window while a command runs.
    void ShowNow(Changes changes) override;
    void AnnounceFinishedGame(const std::string& text) override;
    void BeginWait() override;
    void EndWait() override;
    void Pause(int milliseconds) override;
    void StartTicks(int periodMs) override;
    void StopTicks() override;
    void Changed(Changes changes) override { Follow(changes, true); }

    // `point` in the view's pixels, with the fraction a display scale gives.
    void OnLButtonDown(QPointF point);
    void OnRButtonDown(QPointF point);
    void OnTimer(int id);
    void OnClockTick();
    // The repaint timer runs while a clock does.
    void FollowClock();

    // Drag, keyboard cursor and the reason a piece cannot move. Every board click, from the
    // mouse, a drop or a key, goes through OnBoardClick to OnLButtonDown.
    void OnBoardClick(QPointF point, QPoint tooltipAt);
    void ExplainWhyNoTarget(QPoint tooltipAt);
    void DropCarriedPiece(QPointF point, QPoint globalPoint);
    void MoveCursor(int columns, int rows);
    void ClickCursorSquare();
    void DropSelection();
    void AnnounceCursorSquare();

    // The glide from the picture last shown to the game's board.
    void NoteShown();
    void StartGlide();
    void FinishGlide();
    void OnGlideFrame();

    ViewTimer timer_;
    ViewTimer clockTimer_;
    ViewTimer glideTimer_;
    SteadyFrameClock steadyClock_;
    const FrameClock* clock_ = &steadyClock_;
    MoveGlide glide_;
    bool animate_ = false;
    Board shownBoard_{};                 ///< the board as last drawn for a command
    std::vector<PackedMove> shownMoves_; ///< the record's moves up to it
    bool shownCurrent_ = true;           ///< it was the current position
    ExpertComputer expert_{this};
    GameSession session_{*this};
    GameReviewer reviewer_{this};
    BoardInput input_;
    PointerNote note_{this}; ///< why a selected piece has no target
    std::optional<WaitCursor> wait_;
    int waitDepth_ = 0;
    bool flipped_ = false;
    PromotionAsk askPromotion_ = AskPromotion;
    SquareRef clickedSquare_ = NoSquare; ///< the square of the click the session is making
};
