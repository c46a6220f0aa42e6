// A piece gliding from its square to its target, one move after the other: what the picture
// shows at a given moment, and which moves a command's change of the record glides.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/rules/board.h"

/// One move to glide: drawn on the board before it, forwards (a move made) or backwards (a
/// move taken back).
struct GlideStep {
    Board before{};
    PackedMove move = NoMove;
    bool backwards = false;
};

/// The moves that turn the picture of (`oldBoard`, `oldMoves`) into that of (`newBoard`,
/// `newMoves`): the moves added, forwards, or the moves taken back, backwards, newest first.
/// Empty when the one record does not continue the other or its moves do not lead from the
/// one board to the other (a new or set-up game).
std::vector<GlideStep> GlidesBetween(const Board& oldBoard, const std::vector<PackedMove>& oldMoves,
                                     const Board& newBoard,
                                     const std::vector<PackedMove>& newMoves);

/// Where the gliding piece is at a moment.
struct GlideFrame {
    const Board* board; ///< drawn under it, the captured piece included
    SquareRef hidden;   ///< the square the piece left, drawn empty
    int code;           ///< the piece
    int fromFile;
    int fromRank;
    int toFile;
    int toRank;
    double progress; ///< 0 on its square, 1 on its target
};

class MoveGlide {
  public:
    /// Milliseconds one move takes.
    static constexpr std::int64_t MoveMs = 150;

    /// Glides `steps` from `now`, one after the other; replaces any glide in progress.
    void Start(std::vector<GlideStep> steps, std::int64_t now);
    /// Ends the glide at once.
    void Finish() { steps_.clear(); }
    bool IsRunning() const { return !steps_.empty(); }
    /// Ends the glide once its time is over; true while it goes on.
    bool Advance(std::int64_t now);
    /// The picture at `now`; none when no glide is running or its time is over.
    std::optional<GlideFrame> FrameAt(std::int64_t now) const;

  private:
    std::vector<GlideStep> steps_;
    std::int64_t start_ = 0;
};
