// The game session's Undo and Redo, and the steps through the game's earlier positions.
#include <cassert>
#include <cstring>

#include "engine/rules/movegen.h"
#include "session/gamesession.h"
#include "session/gamestate.h"
#include "session/movehistory.h"

// Takes back the board alone: FreshGame, Side1Next, AutoplayOn, the winner and the timer keep
// their values.
Changes GameSession::Undo() {
    const Changes shown = ShowCurrent();
    // With nothing to take back the classic Undo changes nothing but the hint; it still ends an
    // autoplay move's or a hint's search, which the next tick or Hint starts again, but a
    // reply owed to the player is thought on.
    if (gGameState.HistoryCount == 0) {
        if (!replyOwed_) CancelSearch();
        gGameState.HintMove.FromFile = -1;
        return shown;
    }
    Changes changes = shown | CancelSearch();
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
    const Changes shown = ShowCurrent();
    gGameState.HintMove.FromFile = -1;
    const Board before = board_;
    const std::vector<PackedMove> moves = record_.Redo(board_, CurrentTerms());
    if (moves.empty()) return shown; // nothing changed: a search in progress goes on
    Changes changes = shown | CancelSearch();
    PushPosition(before); // as the player's move did: Undo takes it back again
    int lastSide = playerSide_;
    if (online_) {
        board_ = record_.Current().board;
        lastSide = OpponentOf(record_.Current().sideToMove);
    } else {
        for (PackedMove move : moves) {
            lastSide = SideOf(board_.cell[MoveFromFile(move)][MoveFromRank(move)]);
            ApplyMove(&board_, move);
        }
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

// The position shown is replayed from the record's start: the record, not the undo history,
// holds every position of the game, that of a set-up game and the finished one it keeps too.
std::size_t GameSession::ShownPly() const {
    return shownPly_.value_or(record_.Game().Moves().size());
}

bool GameSession::ShowsCurrent() const { return !shownPly_; }

const Board& GameSession::ShownBoard() const { return shownPly_ ? shown_.board : board_; }

int GameSession::ShownSideToMove() const { return shownPly_ ? shown_.sideToMove : SideToMove(); }

// The selection and the hint belong to the position they were made in.
Changes GameSession::ShowPly(std::size_t ply) {
    const std::size_t length = record_.Game().Moves().size();
    if (ply >= length) return ShowCurrent();
    if (shownPly_ == ply) return {};
    shownPly_ = ply;
    shown_ = record_.Game().PositionAt(ply);
    gGameState.SelectedSquare = NoSquare;
    gGameState.HintMove.FromFile = -1;
    return BoardChange | MarksChange | HintChange;
}

Changes GameSession::ShowCurrent() {
    if (!shownPly_) return {};
    shownPly_.reset();
    gGameState.SelectedSquare = NoSquare;
    gGameState.HintMove.FromFile = -1;
    return BoardChange | MarksChange | HintChange;
}

// The player's clicks in an earlier position, where the player is to move, select and move as
// in the game; the move continues the game from there. Where the player cannot move (the
// computer to move, autoplay, a finished game) a click is a wish to play on: the current
// position comes back.
Changes GameSession::ClickShown(int file, int rank) {
    const bool playable = !ticking_ && !record_.KeepsFinishedGame() &&
                          shown_.sideToMove == playerSide_;
    if (!playable) return ShowCurrent();
    gGameState.HintMove.FromFile = -1;
    const Changes changes = MarksChange | HintChange;
    const Board& board = shown_.board;
    const SquareRef selected = gGameState.SelectedSquare;
    if (selected == NoSquare) {
        if (OnBoard(file, rank) && SideOf(board.cell[file][rank]) == playerSide_)
            SelectPiece(board, file, rank);
        return changes;
    }
    if (!MoveAllowed(board, SquareFile(selected), SquareRank(selected), file, rank)) {
        gGameState.SelectedSquare = NoSquare;
        return changes;
    }
    TakeBackTo(*shownPly_);
    gGameState.SelectedSquare = selected; // the take-backs dropped it
    return changes | BoardChange | RecordChange | TryPlayerMove(file, rank);
}

// As the player's Undos would, as far as they reach; the rest of the way (a set-up game's
// moves, a history that has dropped its oldest positions) the record alone goes back.
void GameSession::TakeBackTo(std::size_t ply) {
    shownPly_.reset();
    const auto undoReaches = [this, ply] {
        const std::optional<std::size_t> back = record_.TakeBackPly();
        return gGameState.HistoryCount > 0 && back && *back >= ply;
    };
    while (record_.Game().Moves().size() > ply && undoReaches())
        Undo();
    if (record_.Game().Moves().size() > ply) {
        CancelSearch();
        record_.TakeBackTo(ply);
        board_ = record_.Current().board;
        gGameState.LastMoveSquare = NoSquare;
        gGameState.SelectedSquare = NoSquare;
        RunClock();
    }
    assert(std::memcmp(&board_, &shown_.board, sizeof board_) == 0);
}
