// Autoplay on the view's timer, Stop, and the hint.
#include "engine/classic/search.h"
#include "platform/repaint.h"
#include "platform/seams.h"
#include "platform/sleeper.h"
#include "platform/waitcursor.h"
#include "view/chessview.h"
#include "view/gamestate.h"
#include "view/movehistory.h"

namespace {

constexpr int AutoplayPeriodMs = 100;
constexpr int AutoplayPauseMs = 200;
// The hint looks at least this deep, deeper than the computer's own moves at Easy.
constexpr int MinimumHintDepth = 4;

// Clicks are handled during autoplay, so a tick can move or take the piece the player has
// selected meanwhile, or change where it may go: the selection stays only on a piece of
// side 2, with its targets in the new position.
void RefreshSelection(const Board& board) {
    const SquareRef selected = gGameState.SelectedSquare;
    if (selected == NoSquare) return;
    const int file = SquareFile(selected), rank = SquareRank(selected);
    if (SideOf(board.cell[file][rank]) != Side2) {
        gGameState.SelectedSquare = NoSquare;
        return;
    }
    ListPieceTargets(&board, file, rank, gGameState.TargetMoves, &gGameState.TargetCount);
}

} // namespace

void CChessView::OnGameAutoplay() {
    StopThinking();
    OnFileNew(); // which also clears the hint and gives the first tick to side 1
    gGameState.AutoplayOn = 1;
    timer_.Start(AutoplayPeriodMs);
}

void CChessView::OnTimer(int) {
    // While the Expert search thinks about this tick's move, later ticks wait for it.
    if (gGameState.AutoplayOn == 0 || finishedGameShown_ || IsThinking()) return;
    const int side = gGameState.Side1Next == 1 ? Side1 : Side2;
    if (IsExpertLevel()) {
        ExpertTick(side);
        return;
    }
    if (side == Side2) {
        PushPosition(board_);
        record_.HistoryPushed();
    }
    Platform().sleeper->Sleep(AutoplayPauseMs);
    WaitCursor wait;
    FinishAutoplayTick(side, ChooseAutoplayMove(side));
}

void CChessView::FinishAutoplayTick(int side, PackedMove move) {
    if (move == NoMove)
        gGameState.LastMoveSquare = NoSquare;
    else
        PlayMove(move);
    RefreshSelection(board_);
    gGameState.Side1Next = gGameState.Side1Next == 1 ? 0 : 1;
    DrawNow(this);
    UpdateWindow(this);
    if (move == NoMove)
        SetWinner(side); // the side that cannot move wins
    else
        DetectGameEnd(&board_, GetRulesVariant());
    if (GetWinner() != 0) {
        timer_.Stop();
        // AutoplayOn stays 1; without the timer no tick comes until Autoplay is chosen again.
        AnnounceFinishedGame(GetWinner() == Side1 ? "Black wins!" : "White wins!");
    }
}

// The first move of a fresh game, once; NoMove when the game is not fresh or the pawn is gone.
PackedMove CChessView::TakeFreshOpening() {
    if (gGameState.FreshGame != 1) return NoMove;
    gGameState.FreshGame = 0;
    return PresetOpening();
}

PackedMove CChessView::ChooseAutoplayMove(int side) {
    if (const PackedMove opening = TakeFreshOpening(); opening != NoMove) return opening;
    return SearchMove(&board_, 1, side, GetSearchDepth(), RootBound, 1);
}

// Outside autoplay a reply still being thought about is made all the same.
void CChessView::OnGameStop() {
    ChangeSettings([this] {
        gGameState.HintMove.FromFile = -1;
        timer_.Stop();
        // Side 1 moves once more, so that the player takes over with side 2 to move.
        if (gGameState.Side1Next == 1) OnTimer(0);
        gGameState.AutoplayOn = 0;
    });
}

// Changes neither the board (the search restores it) nor the selection nor the history.
void CChessView::OnGameHint() {
    if (IsThinking()) return; // the computer is busy with a move of its own
    if (IsExpertLevel()) {
        ThinkThen(Side2, [this](PackedMove move) { ShowHint(move); });
        return;
    }
    const int depth = GetSearchDepth() >= MinimumHintDepth ? GetSearchDepth() : MinimumHintDepth;
    ShowHint(SearchMove(&board_, 1, Side2, depth, RootBound, 1));
}

void CChessView::ShowHint(PackedMove move) {
    if (move == NoMove)
        gGameState.HintMove.FromFile = -1;
    else
        gGameState.HintMove = {MoveFromFile(move), MoveFromRank(move), MoveToFile(move),
                               MoveToRank(move)};
    InvalidateWithoutErasing(this);
}
