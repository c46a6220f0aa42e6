// The player's two clicks and the computer's reply.
#include "engine/classic/search.h"
#include "platform/messageboxes.h"
#include "platform/repaint.h"
#include "platform/seams.h"
#include "platform/waitcursor.h"
#include "view/chessview.h"
#include "view/displaysettings.h"
#include "view/gamestate.h"
#include "view/movehistory.h"

namespace {

// The square a pixel starts in: the position is truncated, never rounded, so that the last
// screen pixel of a square at a fractional scale stays in it. Off-board coordinates stay off
// the board: -1 for a (margin) pixel left of or above it.
int SquareIndex(double pixel) { return pixel < 0 ? -1 : static_cast<int>(pixel) / GetSquareSize(); }

// "I" is the computer.
QString PlayersGameMessage(int winner) {
    return winner == Side1 ? QStringLiteral("I won!") : QStringLiteral("You won!");
}

bool HasNoMove(const Board& board, int side) {
    MoveList moves;
    return GenerateMoves(&board, moves, side) < 0;
}

} // namespace

void CChessView::OnLButtonDown(QPointF point) {
    gGameState.HintMove.FromFile = -1;
    const int file = SquareIndex(point.x());
    const int rank = SquareIndex(point.y());
    if (IsPlayerPiece(file, rank) && gGameState.SelectedSquare == NoSquare)
        SelectPiece(file, rank);
    else if (gGameState.SelectedSquare != NoSquare)
        TryPlayerMove(file, rank);
    InvalidateWithoutErasing(this);
}

void CChessView::OnRButtonDown(QPointF) {}

// A click outside the 8 x 8 squares is a click on an empty square.
bool CChessView::IsPlayerPiece(int file, int rank) const {
    return OnBoard(file, rank) && SideOf(board_.cell[file][rank]) == Side2;
}

void CChessView::SelectPiece(int file, int rank) {
    // Selected even without a move: a red frame alone.
    gGameState.SelectedSquare = MakeSquare(file, rank);
    ListPieceTargets(&board_, file, rank, gGameState.TargetMoves, &gGameState.TargetCount);
}

// Whatever the target holds, a refused move only cancels the selection.
void CChessView::TryPlayerMove(int file, int rank) {
    const int fromFile = SquareFile(gGameState.SelectedSquare);
    const int fromRank = SquareRank(gGameState.SelectedSquare);
    if (!IsPlayerMoveAllowed(&board_, fromFile, fromRank, file, rank)) {
        gGameState.SelectedSquare = NoSquare;
        return;
    }
    PushPosition(board_); // before the move: Undo takes back the move with its reply
    record_.HistoryPushed();
    gGameState.FreshGame = 0;
    WaitCursor wait;
    PlayMove(MakeMove(fromFile, fromRank, file, rank));
    DetectGameEnd(&board_, GetRulesVariant());
    if (GetWinner() != 0)
        AnnounceFinishedGame(PlayersGameMessage(GetWinner()));
    else
        ComputerReplies();
}

void CChessView::PlayMove(PackedMove move) {
    const Board before = board_;
    ApplyMove(&board_, move);
    record_.Played(before, SideOf(before.cell[MoveFromFile(move)][MoveFromRank(move)]), move);
    emit RecordChanged();
    gGameState.LastMoveSquare = MakeSquare(MoveToFile(move), MoveToRank(move));
}

void CChessView::ComputerReplies() {
    // The player's move must be on the screen before the search blocks the thread.
    gGameState.SelectedSquare = NoSquare;
    InvalidateWithoutErasing(this);
    DrawNow(this);
    UpdateWindow(this);
    if (IsExpertLevel()) {
        replyOwed_ = true;
        ThinkThen(Side1, [this](PackedMove reply) {
            replyOwed_ = false;
            ApplyReply(reply);
        });
        return;
    }
    ApplyReply(SearchMove(&board_, 1, Side1, GetSearchDepth(), RootBound, 1));
}

void CChessView::ApplyReply(PackedMove reply) {
    gGameState.Side1Next = 0;
    if (reply == NoMove) {
        gGameState.LastMoveSquare = NoSquare;
        SetWinner(Side1); // the side that cannot move wins
    } else {
        PlayMove(reply);
        DetectGameEnd(&board_, GetRulesVariant());
        if (GetWinner() == 0 && HasNoMove(board_, Side2)) SetWinner(Side2);
    }
    if (GetWinner() != 0) AnnounceFinishedGame(PlayersGameMessage(GetWinner()));
}

// The last position stays on the screen, without frames, while the message is up; the new
// game comes when it is closed.
void CChessView::AnnounceFinishedGame(const QString& text) {
    gGameState.SelectedSquare = NoSquare;
    gGameState.LastMoveSquare = NoSquare;
    record_.Finished(GetWinner());
    emit RecordChanged();
    DrawNow(this);
    UpdateWindow(this);
    finishedGameShown_ = true;
    Platform().messageBoxes->ShowGameMessage(this, text);
    finishedGameShown_ = false;
    OnFileNew();
}
