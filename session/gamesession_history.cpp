// The game session's Undo and Redo.
#include "session/gamesession.h"
#include "session/gamestate.h"
#include "session/movehistory.h"

// Takes back the board alone: FreshGame, Side1Next, AutoplayOn, the winner and the timer keep
// their values.
Changes GameSession::Undo() {
    // With nothing to take back the classic Undo changes nothing but the hint; it still ends an
    // autoplay move's or a hint's search, which the next tick or Hint starts again, but a
    // reply owed to the player is thought on.
    if (gGameState.HistoryCount == 0) {
        if (!replyOwed_) CancelSearch();
        gGameState.HintMove.FromFile = -1;
        return {};
    }
    Changes changes = CancelSearch();
    gGameState.HintMove.FromFile = -1;
    TakeBackPosition(&board_);
    record_.TookBack(board_, playerSide_);
    gGameState.LastMoveSquare = NoSquare;
    gGameState.SelectedSquare = NoSquare;
    RunClock(); // the player's, with the time it had: a move taken back gives none back
    return changes | BoardChange | MarksChange | RecordChange | HintChange;
}

// Like the moves it replays: a finished position is announced, and a reply the redone moves
// leave owed is made.
Changes GameSession::Redo() {
    gGameState.HintMove.FromFile = -1;
    const Board before = board_;
    const std::vector<PackedMove> moves = record_.Redo(board_, CurrentTerms());
    if (moves.empty()) return {}; // nothing changed: a search in progress goes on
    Changes changes = CancelSearch();
    PushPosition(before); // as the player's move did: Undo takes it back again
    int lastSide = playerSide_;
    for (PackedMove move : moves) {
        lastSide = SideOf(board_.cell[MoveFromFile(move)][MoveFromRank(move)]);
        ApplyMove(&board_, move);
    }
    gGameState.LastMoveSquare = MakeSquare(MoveToFile(moves.back()), MoveToRank(moves.back()));
    gGameState.SelectedSquare = NoSquare;
    gGameState.FreshGame = 0;
    gGameState.Side1Next = lastSide == Side2 ? 1 : 0;
    changes |= BoardChange | MarksChange | RecordChange | HintChange;
    const int next = record_.Current().sideToMove;
    const Changes end = EndGameIfDecided({.sideToMove = next});
    if (end.Has(FinishChange)) return changes | end;
    if (next != playerSide_ && !ticking_) changes |= ComputerReplies();
    RunClock();
    return changes;
}

std::size_t GameSession::ShownPly() const { return record_.Game().Moves().size(); }
bool GameSession::ShowsCurrent() const { return true; }
const Board& GameSession::ShownBoard() const { return board_; }
int GameSession::ShownSideToMove() const { return SideToMove(); }
Changes GameSession::ShowPly(std::size_t) { return {}; }
