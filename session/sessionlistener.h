// What the game session needs of the window while a command runs: the moments the classic game
// shows itself (the position before a search blocks, a finished game's box), the wait cursor,
// the autoplay pause and timer, and the changes that arrive outside any command.
#pragma once

#include <string>

#include "engine/rules/rules.h"
#include "session/changes.h"

class SessionListener {
  public:
    virtual ~SessionListener() = default;
    /// The position as it stands must be on the screen before this returns: a search is about
    /// to block, or a finished game is about to be announced. `changes` says what changed.
    virtual void ShowNow(Changes changes) = 0;
    /// Shows the finished game's message and returns when the player has closed it.
    virtual void AnnounceFinishedGame(const std::string& text) = 0;
    /// The wait cursor, shown from Begin to End while the computer searches in the command.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    /// The pause before an autoplay move.
    virtual void Pause(int milliseconds) = 0;
    /// The autoplay timer: ticks every `periodMs` until stopped.
    virtual void StartTicks(int periodMs) = 0;
    virtual void StopTicks() = 0;
    /// The computer's move came back outside any command; the window follows `changes`.
    virtual void Changed(Changes changes) = 0;
    /// The piece the player's pawn of `side` becomes, one of `choices` (a queen when it is one
    /// of them, preselected), or NoKind when the player takes the move back. Asked only when
    /// the rules offer more than one piece.
    virtual int ChoosePromotion(KindSet choices, int side) {
        (void)side;
        return HoldsKind(choices, Queen) ? Queen : NoKind;
    }
};
