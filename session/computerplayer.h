// A computer player that thinks away from the caller (the Expert level on a thread of its own)
// and hands its move back later, on the caller's thread.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/rules/board.h"
#include "engine/rules/rules.h"
#include "engine/rules/variantgameend.h"
#include "engine/rules/variantposition.h"

class ComputerPlayer {
  public:
    virtual ~ComputerPlayer() = default;
    /// Starts thinking about the move `side` should play on a copy of `board`; `done` gets it
    /// (NoMove when the side has none) later, on the caller's thread, unless Stop comes first.
    /// Not while IsThinking().
    virtual void Think(const Board& board, int side, int variant,
                       std::function<void(PackedMove)> done) = 0;
    /// The same for an online game's `position` under `rules`, with the keys of the game's
    /// earlier positions for its repetitions; `done` gets nothing when the side has no move.
    virtual void ThinkOnline(const VariantPosition& position, const Rules& rules,
                             std::vector<PositionKey> earlier,
                             std::function<void(std::optional<VariantMove>)> done) = 0;
    /// Ends the thought; its move is dropped and `done` is never called.
    virtual void Stop() = 0;
    /// True from Think until its move is delivered or dropped.
    virtual bool IsThinking() const = 0;
    /// The milliseconds the next thought may take, from the clock; 0: the player's own limits.
    virtual void SetMoveBudget(int milliseconds) { (void)milliseconds; }
};
