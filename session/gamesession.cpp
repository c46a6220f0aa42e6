// The game session's new games, the player's move, the computer's reply and the one check of
// a finished game.
#include "session/gamesession.h"

#include <cassert>

#include "engine/classic/search.h"
#include "engine/expert/timebudget.h"
#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"
#include "session/gamestate.h"
#include "session/movehistory.h"
#include "session/waitscope.h"

namespace {

// "I" is the computer.
std::string PlayersGameMessage(int winner, int playerSide) {
    return winner == playerSide ? "You won!" : "I won!";
}

constexpr Changes Shown = BoardChange | MarksChange | RecordChange;

} // namespace

GameSession::GameSession(SessionListener& listener) : listener_(listener) {
    gGameState.HintMove = HintSquares{};
    SetSearchDepth(2);
    MarkGameFresh();
    ClearHistoryAndMarkers();
    SetStartPosition(&board_);
}

int GameSession::SideToMove() const {
    if (replyOwed_) return OpponentOf(playerSide_);
    if (ticking_) return gGameState.Side1Next == 1 ? Side1 : Side2;
    return playerSide_;
}

Level GameSession::CurrentLevel() const {
    return expert_ ? Level::Expert : ClassicLevelOfDepth(GetSearchDepth());
}

GameTerms GameSession::CurrentTerms() const {
    return {GetRulesVariant(), CurrentLevel(), playerSide_, online_};
}

Changes GameSession::New() {
    playerSide_ = Side2;
    return LayOutNewGame();
}

Changes GameSession::NewAsBlack() {
    playerSide_ = Side1;
    return StartGameOfPlayer();
}

// The next game of the same player: as Black, the computer opens it with a move it searches.
Changes GameSession::StartGameOfPlayer() {
    Changes changes = LayOutNewGame();
    if (playerSide_ == Side2) return changes;
    WaitScope wait(listener_);
    gGameState.FreshGame = 0; // White's first move is searched, not the preset opening
    return changes | ComputerReplies();
}

Changes GameSession::LayOutNewGame() {
    ShowCurrent();
    Changes changes = CancelSearch();
    MarkGameFresh();
    changes |= StopTicks(); // AutoplayOn stays as it is: only Stop clears it
    ClearHistoryAndMarkers();
    SetStartPosition(&board_);
    if (online_)
        record_.StartGame(VariantStartPosition(online_->castling), *online_);
    else
        record_.StartGame(InitialFenPosition());
    clock_.Reset(nextControl_);
    RunClock();
    return changes | Shown | HintChange;
}

Changes GameSession::ComputerStarts() {
    // White opens the online games: the computer starts them as White.
    if (online_) {
        Changes changes = CancelSearch();
        playerSide_ = Side1;
        return changes | StartGameOfPlayer();
    }
    Changes changes = CancelSearch();
    changes |= New(); // which also clears the hint and makes the player White
    WaitScope wait(listener_);
    // The opening is not stored in the history, gets no blue frame and ends no game.
    const PackedMove opening = PresetOpening();
    assert(opening != NoMove && "a new game always has the opening's pawn in place");
    const Board before = board_;
    ApplyMove(&board_, opening);
    record_.Played(before, Side1, opening, CurrentTerms());
    gGameState.FreshGame = 0;
    gGameState.Side1Next = 0;
    return changes;
}

void GameSession::MarkGameFresh() {
    gGameState.Side1Next = online_ ? 0 : 1; // White opens the online games, in autoplay too
    gGameState.FreshGame = 1;
    gGameState.HintMove.FromFile = -1;
}

void GameSession::ClearHistoryAndMarkers() {
    gGameState.HistoryCount = 0;
    gGameState.SelectedSquare = NoSquare;
    gGameState.LastMoveSquare = NoSquare;
    gGameState.TargetCount = 0;
}

void GameSession::StartTicks() {
    ticking_ = true;
    listener_.StartTicks(100);
}

Changes GameSession::StopTicks() {
    listener_.StopTicks(); // harmless when not running, as the window timer is
    if (!ticking_) return {};
    ticking_ = false;
    return TimerStopChange;
}

// The computer's first move of a game it opens. After a Load the pawn may be elsewhere, and
// then the move is searched like any other.
PackedMove GameSession::PresetOpening() const {
    if (online_) return NoMove;
    if (board_.cell[6][1] != Side1 * 10 + Pawn || board_.cell[6][2] != 0) return NoMove;
    return MakeMove(6, 1, 6, 2);
}

Changes GameSession::Click(int file, int rank) {
    // A move after the flag fell does not count, even before the clock's timer has seen it.
    if (const Changes flag = CheckFlag(); flag.Any()) return flag;
    if (shownPly_) return ClickShown(file, rank);
    // The computer's turn: the player cannot move twice, and the click changes nothing.
    if (replyOwed_) return {};
    gGameState.HintMove.FromFile = -1; // any click removes the hint
    const bool playerPiece = OnBoard(file, rank) && SideOf(board_.cell[file][rank]) == playerSide_;
    Changes changes = MarksChange | HintChange;
    if (playerPiece && gGameState.SelectedSquare == NoSquare)
        SelectPiece(board_, file, rank);
    else if (gGameState.SelectedSquare != NoSquare)
        changes |= TryPlayerMove(file, rank);
    return changes;
}

Changes GameSession::DropSelection() {
    if (gGameState.SelectedSquare == NoSquare) return {};
    gGameState.SelectedSquare = NoSquare;
    return MarksChange;
}

void GameSession::SelectPiece(const Board& board, int file, int rank) {
    if (online_) return SelectOnlinePiece(ShownVariantPosition(), file, rank);
    // Selected even without a move: a red frame alone.
    gGameState.SelectedSquare = MakeSquare(file, rank);
    ListPieceTargets(&board, file, rank, gGameState.TargetMoves, &gGameState.TargetCount,
                     playerSide_);
}

// Whatever the target holds, a refused move only cancels the selection.
Changes GameSession::TryPlayerMove(int file, int rank) {
    const int fromFile = SquareFile(gGameState.SelectedSquare);
    const int fromRank = SquareRank(gGameState.SelectedSquare);
    if (!MoveAllowed(board_, fromFile, fromRank, file, rank)) {
        gGameState.SelectedSquare = NoSquare;
        return MarksChange;
    }
    if (online_) {
        const std::optional<VariantMove> move =
            PlayerOnlineMove(record_.CurrentVariant(), file, rank);
        if (!move) { // the player called the promotion off
            gGameState.SelectedSquare = NoSquare;
            return MarksChange;
        }
        PushPosition(board_);
        record_.HistoryPushed();
        gGameState.FreshGame = 0;
        WaitScope wait(listener_);
        Changes changes = PlayOnline(*move);
        const Changes end = EndOnlineGameIfDecided(false);
        if (end.Has(FinishChange)) return changes | end;
        return changes | ComputerReplies();
    }
    PushPosition(board_); // before the move: Undo takes back the move with its reply
    record_.HistoryPushed();
    gGameState.FreshGame = 0;
    WaitScope wait(listener_);
    Changes changes = Play(MakeMove(fromFile, fromRank, file, rank));
    const Changes end = EndGameIfDecided({});
    if (end.Has(FinishChange)) return changes | end;
    return changes | ComputerReplies();
}

// A move made while an earlier position is shown brings the current one back.
Changes GameSession::Play(PackedMove move) {
    const Changes shown = ShowCurrent();
    const Board before = board_;
    ApplyMove(&board_, move);
    const int side = SideOf(before.cell[MoveFromFile(move)][MoveFromRank(move)]);
    record_.Played(before, side, move, CurrentTerms());
    if (ClockMayRun()) clock_.MoveMade(side);
    gGameState.LastMoveSquare = MakeSquare(MoveToFile(move), MoveToRank(move));
    return shown | Shown;
}

bool GameSession::MoveAllowed(const Board& board, int fromFile, int fromRank, int toFile,
                              int toRank) const {
    // The selection's targets were listed by the online rules in the position shown.
    if (online_)
        return gGameState.SelectedSquare == MakeSquare(fromFile, fromRank) &&
               IsTargetSquare(gGameState, toFile, toRank);
    return IsPlayerMoveAllowed(&board, fromFile, fromRank, toFile, toRank, playerSide_);
}

Changes GameSession::ComputerReplies() {
    if (online_) return ComputerRepliesOnline();
    // The player's move must be on the screen before the search blocks the thread.
    gGameState.SelectedSquare = NoSquare;
    listener_.ShowNow(Shown);
    const int computer = OpponentOf(playerSide_);
    if (UsesComputerPlayer()) {
        replyOwed_ = true;
        computer_->SetMoveBudget(clock_.Enabled() ? MoveBudget(clock_.Remaining(computer),
                                                               clock_.Control().incrementMs)
                                                  : 0);
        computer_->Think(board_, computer, GetRulesVariant(), [this](PackedMove reply) {
            replyOwed_ = false;
            // A reply that comes after the computer's flag fell is too late.
            if (const Changes flag = CheckFlag(); flag.Any()) {
                listener_.Changed(ReplyChange | flag);
                return;
            }
            listener_.Changed(ReplyChange | ApplyReply(reply));
        });
        return ReplyChange;
    }
    return ApplyReply(SearchMove(&board_, 1, computer, GetSearchDepth(), RootBound, 1));
}

Changes GameSession::ApplyReply(PackedMove reply) {
    gGameState.Side1Next = Side1NextAfterReply();
    Changes changes = MarksChange;
    if (reply == NoMove)
        gGameState.LastMoveSquare = NoSquare;
    else
        changes |= Play(reply);
    return changes | EndGameIfDecided({.sideWithoutMove = reply == NoMove ? OpponentOf(playerSide_) : 0,
                                       .sideToMove = playerSide_});
}

// Every change that can end the game comes here: a side that had no move when it was to move
// wins, else the rules' verdict (a lost king or all pieces), else the side to move wins when
// it has no move.
Changes GameSession::EndGameIfDecided(const EndCheck& check) {
    if (online_) return EndOnlineGameIfDecided(check.autoplay);
    const int variant = GetRulesVariant();
    const int winner = check.sideWithoutMove != 0 ? check.sideWithoutMove
                       : check.sideToMove != 0    ? VerdictOf(board_, check.sideToMove, variant)
                                                  : WinnerOf(board_, variant);
    SetWinner(winner);
    if (winner == 0) return {};
    if (!check.autoplay) return FinishGame(PlayersGameMessage(winner, playerSide_));
    // AutoplayOn stays 1; without the timer no tick comes until Autoplay is chosen again.
    const Changes stopped = StopTicks();
    return stopped | FinishGame(winner == Side1 ? "Black wins!" : "White wins!");
}

// The last position stays on the screen, without frames, while the message is up; the new
// game comes when it is closed.
Changes GameSession::FinishGame(const std::string& text) { return FinishGame(text, GetWinner()); }

Changes GameSession::FinishGame(const std::string& text, GameResult result) {
    ShowCurrent(); // the flag may fall while an earlier position is shown
    gGameState.SelectedSquare = NoSquare;
    gGameState.LastMoveSquare = NoSquare;
    record_.Finished(result);
    finishedControl_ = clock_.Control();
    clock_.Run(0);
    listener_.ShowNow(Shown);
    finishedShown_ = true;
    listener_.AnnounceFinishedGame(text);
    finishedShown_ = false;
    return FinishChange | StartGameOfPlayer();
}

Changes GameSession::CancelSearch() {
    Changes changes = replyOwed_ ? ReplyChange : Changes{};
    replyOwed_ = false;
    if (IsThinking()) computer_->Stop();
    return changes;
}

Changes GameSession::StopThinking() {
    if (IsThinking()) computer_->Stop();
    return {};
}
