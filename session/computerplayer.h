// A computer player that thinks away from the caller (the Expert level on a thread of its own)
// and hands its move back later, on the caller's thread.
#pragma once

#include <functional>

#include "engine/rules/board.h"

class ComputerPlayer {
  public:
    virtual ~ComputerPlayer() = default;
    /// Starts thinking about the move `side` should play on a copy of `board`; `done` gets it
    /// (NoMove when the side has none) later, on the caller's thread, unless Stop comes first.
    /// Not while IsThinking().
    virtual void Think(const Board& board, int side, int variant,
                       std::function<void(PackedMove)> done) = 0;
    /// Ends the thought; its move is dropped and `done` is never called.
    virtual void Stop() = 0;
    /// True from Think until its move is delivered or dropped.
    virtual bool IsThinking() const = 0;
    /// The milliseconds the next thought may take, from the clock; 0: the player's own limits.
    virtual void SetMoveBudget(int milliseconds) { (void)milliseconds; }
};
