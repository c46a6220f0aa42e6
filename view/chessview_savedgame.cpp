// Save and Load of the one saved game.
#include "platform/messageboxes.h"
#include "platform/repaint.h"
#include "platform/seams.h"
#include "view/chessview.h"
#include "view/gamestate.h"
#include "view/savedgame.h"

// Saving changes nothing in the game, and autoplay goes on.
void CChessView::OnGameSave() {
    gGameState.HintMove.FromFile = -1;
    if (const auto error = SaveGame(board_)) Platform().messageBoxes->ShowFileError(this, *error);
}

// A refused file changes nothing but the hint; FreshGame, Side1Next and AutoplayOn stay as
// they are even after a good one.
void CChessView::OnGameLoad() {
    StopThinking();
    gGameState.HintMove.FromFile = -1;
    Board loaded;
    if (const auto error = LoadGame(&loaded)) {
        // The hint's frames go from the screen too, already while the report is up.
        InvalidateWithoutErasing(this);
        Platform().messageBoxes->ShowFileError(this, *error);
        return;
    }
    timer_.Stop();
    board_ = loaded;
    FenPosition start;
    start.board = loaded;
    record_.SetUp(GameRecord(start)); // the player moves next, as after every Load
    emit RecordChanged();
    gGameState.HistoryCount = 0;
    gGameState.LastMoveSquare = NoSquare;
    gGameState.SelectedSquare = NoSquare;
    InvalidateWithoutErasing(this);
}
