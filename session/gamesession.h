// The game in progress as one object: the board, whose move it is, the player's side, the
// record with its undo history and redo list, the result and the terms it is played under.
// Every command is one method that leaves the game consistent and returns what it changed;
// the window draws and takes input, and asks the session for everything else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/analysis/review.h"
#include "engine/rules/board.h"
#include "session/changes.h"
#include "session/computerplayer.h"
#include "session/gameclock.h"
#include "session/gamerecordkeeper.h"
#include "session/gameterms.h"
#include "session/gametext.h"
#include "session/sessionlistener.h"

/// How a game offered by a file or the clipboard was taken.
struct SetUpOutcome {
    enum Kind {
        SetUp,    ///< the game is on the board now
        Same,     ///< it is the game in play: nothing changed
        NotAGame, ///< no FEN, PGN or saved position: nothing changed
        Refused,  ///< a FEN or PGN that cannot be played here; `reason` says why
    };
    Kind kind = NotAGame;
    std::string reason;
    Changes changes;
};

class GameSession {
  public:
    /// Sets the level to Easy and lays out a new game with the player to move; nothing is
    /// shown yet, and there is no timer to stop.
    explicit GameSession(SessionListener& listener);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// The player that thinks at Expert, away from the commands; without one Expert searches
    /// like the classic levels do. It must outlive its use here.
    void SetComputerPlayer(ComputerPlayer* player) { computer_ = player; }

    Board& GetBoard() { return board_; }
    const Board& GetBoard() const { return board_; }
    const GameRecordKeeper& Record() const { return record_; }
    /// Whose move it is: the computer's while it owes a reply, in autoplay the side the next
    /// tick moves, else the player's.
    int SideToMove() const;
    /// The player's side; the computer plays the other. White until a game as Black.
    int PlayerSide() const { return playerSide_; }
    /// True from the player's move (or a set-up game with the computer to move) until the
    /// computer has replied.
    bool IsReplyOwed() const { return replyOwed_; }
    /// True while the computer player thinks about a move or a hint.
    bool IsThinking() const { return computer_ && computer_->IsThinking(); }
    /// True while the autoplay ticks run.
    bool IsTicking() const { return ticking_; }
    Level CurrentLevel() const;
    bool IsExpertLevel() const { return expert_; }
    /// The rules and level in force now.
    GameTerms CurrentTerms() const;

    // The player's clicks; a file or rank off the board counts as an empty square.
    /// A first click selects a piece of the player's, a second one moves it or cancels.
    Changes Click(int file, int rank);
    /// Forgets the selection.
    Changes DropSelection();

    // The game commands, in the order of the menus.
    /// A new game with the player, as White, to move. Stops the autoplay ticks but leaves
    /// autoplay on.
    Changes New();
    /// A new game, the player as White, in which the computer has played its preset opening.
    Changes ComputerStarts();
    /// A new game with the player as Black: the computer plays White's first move at the level
    /// in force. Until New or Computer starts, the games that follow are games as Black too.
    Changes NewAsBlack();
    /// Only clears the hint: Save writes the board as it stands.
    Changes Save();
    /// Puts `loaded` on the board with no past and no frames, the player's side to move.
    Changes Load(const Board& loaded);
    /// Load found no good file: only the hint goes, and a reply being thought about goes on.
    Changes LoadRefused();
    /// A new game that the computer plays for both sides, one move a tick, side 1 first.
    Changes Autoplay();
    /// One autoplay tick: the move of the side whose turn it is.
    Changes Tick();
    /// Ends autoplay with the player to move: when the computer's side is next, it first moves
    /// once more.
    /// Outside autoplay a reply still owed is made all the same.
    Changes Stop();
    /// Frames the move the search suggests for the player; changes nothing else.
    Changes Hint();
    /// Takes back the player's last move with the reply to it.
    Changes Undo();
    /// Replays what the last Undo took back; a finished position is announced.
    Changes Redo();
    /// Sets up the game or position of a text (Paste).
    SetUpOutcome Paste(std::string_view text);
    /// Sets up the game or position of a file's bytes (Open).
    SetUpOutcome Open(std::string_view bytes);
    /// The computer plays at `level` from now on; a reply it owes is made at the new level.
    Changes ChangeLevel(Level level);
    /// The game goes on under `variant`; a reply owed is made under it.
    Changes ChangeRules(int variant);
    /// The game goes on under `rules`: the classic two as ChangeRules(int) has them, or an
    /// online game's (Antichess, Giveaway, Suicide), under which the levels Easy, Medium and
    /// Hard search its moves 2, 4 and 6 plies deep and Expert thinks as ever.
    Changes ChangeRules(const Rules& rules);
    /// The online game's rules in force; none under the classic rules.
    const std::optional<Rules>& OnlineRulesInForce() const { return online_; }
    /// The rules in force, classic or online.
    Rules RulesInForce() const;
    /// Ends the computer's thought at once. A reply owed stays owed: the next Stop or change
    /// of level or rules makes it.
    Changes StopThinking();

    // The clocks.
    /// The clocks of the game in play: without a control they neither show nor run.
    const GameClock& Clock() const { return clock_; }
    /// Where the clocks read the time (milliseconds); the clocks start afresh, stopped.
    void SetTimeSource(GameClock::TimeSource now);
    /// The control of every new game from now on, and at once of the game in play while it
    /// has no move yet.
    Changes SetTimeControl(const TimeControl& control);
    const TimeControl& NextTimeControl() const { return nextControl_; }
    /// Ends the game when a side's clock has run out: "Time is up: White wins!" when Black's
    /// has, and a new game follows.
    Changes CheckFlag();
    /// While held (a message box is up), the clocks stand still; holds nest.
    void HoldClock();
    void ReleaseClock();

    // Stepping through the game: an earlier position of the record shown in place of the
    // current one. Any command but these, Copy position and Hint shows the current one again.
    // A click of the player's in a position the player is to move continues the game from
    // there, the moves after it going to the redo list as Undo puts them; any other click
    // there only shows the current position again.
    /// The half-moves of the record before the position shown: Record().Game().Moves().size()
    /// for the current position.
    std::size_t ShownPly() const;
    /// True while the position shown is the current one.
    bool ShowsCurrent() const;
    /// The board of the position shown.
    const Board& ShownBoard() const;
    /// The side to move in the position shown.
    int ShownSideToMove() const;
    /// The squares of the player's pieces that can capture in the position shown, each once;
    /// empty when the player need not capture. En passant counts under the online rules.
    std::vector<SquareRef> ShownCapturers() const;
    /// Shows the position after `ply` half-moves of the record (at most its length).
    Changes ShowPly(std::size_t ply);

    // The review of the record's game.
    /// Keeps `review` with `reviewed` while that is still the record's game; the review of a
    /// game the record has since left is not kept. Returns whether it was kept.
    bool KeepReview(const GameRecord& reviewed, GameReview review);
    /// The review of the record's game; null without one or once the record has changed.
    const GameReview* Review() const;
    /// The notes Copy and Save As write with the game: the review's, none without one.
    std::vector<PgnMoveNote> GameNotes() const;
    /// The rules the record's game is written and reviewed under.
    int GameVariant() const;

    // The game as text.
    /// The game as PGN with the tags of its terms, and those it came with; `date` "YYYY.MM.DD".
    std::string GamePgn(const std::string& date) const;
    /// The position shown as FEN, with the side to move.
    std::string PositionFen() const;
    /// What Save As writes to `fileName`: FEN for ".fen", the 64-byte board for ".sav" (any
    /// case), else PGN.
    std::string SaveAsBytes(std::string_view fileName, const std::string& date) const;

  private:
    // The one check of a finished game, after every change that can end it.
    struct EndCheck {
        int sideWithoutMove = 0; ///< the side that was to move and had none: it wins
        int sideToMove = 0;      ///< wins too when it has no move (0: not tested)
        bool autoplay = false;   ///< "Black wins!"/"White wins!" rather than "I won!"
    };
    Changes EndGameIfDecided(const EndCheck& check);
    /// The terms of the record's last move, or those in force when it has none.
    GameTerms RecordTerms() const;
    Changes FinishGame(const std::string& text);
    Changes FinishGame(const std::string& text, GameResult result);

    // The online games: their moves come from their own generator and search, their end (a
    // draw too) from their own rules; the record holds castling rights and en passant square.
    Changes EndOnlineGameIfDecided(bool autoplay);
    void SelectOnlinePiece(const VariantPosition& position, int file, int rank);
    /// The player's move from the selected square to (file, rank) in `position`, with the
    /// piece a pawn becomes asked of the player; none when not allowed or called off.
    std::optional<VariantMove> PlayerOnlineMove(const VariantPosition& position, int file,
                                                int rank);
    Changes PlayOnline(const VariantMove& move);
    Changes ComputerRepliesOnline();
    Changes ApplyOnlineReply(std::optional<VariantMove> reply);
    Changes OnlineTick(int side);
    Changes FinishOnlineTick(int side, std::optional<VariantMove> move);
    Changes OnlineHint();
    /// A game without a move yet starts under the rules in force: the online games' start
    /// has their castling rights, the classic game's none.
    void FitUnplayedStart();
    /// The classic levels' search of the online game's position, `depth` plies deep.
    std::optional<VariantMove> SearchOnline(const VariantPosition& position, int depth) const;
    /// The online position shown: an earlier one while stepping, else the current one.
    VariantPosition ShownVariantPosition() const;

    Changes LayOutNewGame();
    Changes StartGameOfPlayer();
    int Side1NextAfterReply() const { return playerSide_ == Side1 ? 1 : 0; }
    void MarkGameFresh();
    void ClearHistoryAndMarkers();
    void StartTicks();
    Changes StopTicks();
    void SelectPiece(const Board& board, int file, int rank);
    bool MoveAllowed(const Board& board, int fromFile, int fromRank, int toFile, int toRank) const;
    Changes TryPlayerMove(int file, int rank);
    Changes Play(PackedMove move);
    Changes ComputerReplies();
    Changes ApplyReply(PackedMove reply);
    PackedMove PresetOpening() const;
    PackedMove TakeFreshOpening();
    Changes ExpertTick(int side);
    Changes FinishTick(int side, PackedMove move);
    void RefreshSelection();
    Changes ShowHint(PackedMove move);
    // Stepping: back to the current position, a click in an earlier one, and the game taken
    // back to it.
    Changes ShowCurrent();
    Changes ClickShown(int file, int rank);
    void TakeBackTo(std::size_t ply);
    FenPosition CurrentPosition() const;
    Changes CancelSearch();
    template <typename Edit> Changes ChangeTerms(Edit edit);
    SetUpOutcome TakeIncoming(const IncomingGame& in);
    Changes SetUpGame(const IncomingGame& in);
    bool UsesComputerPlayer() const { return expert_ && computer_; }
    // The side to move's clock runs while the game is played by hand and no box is up.
    void RunClock();
    bool ClockMayRun() const { return !ticking_ && !finishedShown_ && clockHolds_ == 0; }

    SessionListener& listener_;
    ComputerPlayer* computer_ = nullptr;
    std::optional<Rules> online_;
    Board board_{};
    GameRecordKeeper record_;
    int playerSide_ = Side2;
    bool expert_ = false;
    bool replyOwed_ = false;
    bool ticking_ = false;
    /// True while a finished game's message is up: ticks arriving in its modal loop would
    /// otherwise move on the finished game's board.
    bool finishedShown_ = false;
    GameClock clock_;
    TimeControl nextControl_;     ///< the control of the next new game
    TimeControl finishedControl_; ///< the control of the finished game the record keeps
    int clockHolds_ = 0;
    struct KeptReview {
        GameRecord game;
        GameReview review;
    };
    std::optional<KeptReview> review_;
    std::optional<std::size_t> shownPly_; ///< an earlier position shown; none: the current one
    FenPosition shown_;                   ///< that position
};
