// Save and Load of the one saved game.
#include "platform/messageboxes.h"
#include "platform/seams.h"
#include "view/chessview.h"
#include "view/savedgame.h"

// Saving changes nothing in the game, and autoplay goes on.
void CChessView::OnGameSave() {
    Follow(session_.Save());
    if (const auto error = SaveGame(GetBoard()))
        ReportFileError(*error);
}

// A refused file changes nothing but the hint, and the computer thinks on; FreshGame,
// Side1Next and AutoplayOn stay as they are even after a good one.
void CChessView::OnGameLoad() {
    Board loaded;
    if (const auto error = LoadGame(&loaded)) {
        // The hint's frames go from the screen too, already while the report is up.
        Follow(session_.LoadRefused());
        ReportFileError(*error);
        return;
    }
    Follow(session_.Load(loaded));
}
