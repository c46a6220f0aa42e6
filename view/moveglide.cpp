/*
 * Works out which moves lead from one shown position to another and turns the time passed into a
 * place along them. GlidesBetween compares the two records, then replays the differing moves to
 * prove that they join the two boards. Its steps go to MoveGlide::Start; after that Advance ends
 * the glide when its time is up, and FrameAt only reads.
 */
#include "view/moveglide.h"

#include <algorithm>
#include <cstring>

namespace {

bool Same(const Board& a, const Board& b) { return std::memcmp(&a, &b, sizeof(Board)) == 0; }

// The size test comes first because std::equal reads as many moves from `longer` as `shorter` has.
bool IsPrefix(const std::vector<PackedMove>& shorter, const std::vector<PackedMove>& longer) {
    return shorter.size() <= longer.size() &&
           std::equal(shorter.begin(), shorter.end(), longer.begin());
}

// The boards before each of `moves` played from `start`, and the board after the last; none when
// a move finds no piece to move.
std::optional<std::vector<GlideStep>> Replay(const Board& start,
                                             std::vector<PackedMove>::const_iterator first,
                                             std::vector<PackedMove>::const_iterator last,
                                             Board* after) {
    std::vector<GlideStep> steps;
    Board board = start;
    for (auto it = first; it != last; ++it) {
        // Tested before the move is applied: an empty square means the record does not fit this
        // board.
        if (board.cell[MoveFromFile(*it)][MoveFromRank(*it)] == 0) return std::nullopt;
        // The step keeps its own copy of the board, taken before ApplyMove changes it.
        steps.push_back({board, *it, false});
        ApplyMove(&board, *it);
    }
    *after = board;
    return steps;
}

} // namespace

std::vector<GlideStep> GlidesBetween(const Board& oldBoard, const std::vector<PackedMove>& oldMoves,
                                     const Board& newBoard,
                                     const std::vector<PackedMove>& newMoves) {
    if (Same(oldBoard, newBoard)) return {};
    Board reached{};
    if (IsPrefix(oldMoves, newMoves)) {
        // With 4 old moves and 6 new ones, moves 5 and 6 are replayed. Equal records replay
        // nothing, miss the new board and end in the empty result.
        auto steps = Replay(oldBoard, newMoves.begin() + oldMoves.size(), newMoves.end(), &reached);
        if (steps && Same(reached, newBoard)) return *steps;
    } else if (IsPrefix(newMoves, oldMoves)) {
        // Moves can only be played forwards, so a take-back is replayed from the new board and
        // must arrive at the old one; the order is then turned round.
        auto steps = Replay(newBoard, oldMoves.begin() + newMoves.size(), oldMoves.end(), &reached);
        if (!steps || !Same(reached, oldBoard)) return {};
        std::reverse(steps->begin(), steps->end());
        for (GlideStep& step : *steps)
            step.backwards = true;
        return *steps;
    }
    return {};
}

void MoveGlide::Start(std::vector<GlideStep> steps, std::int64_t now) {
    steps_ = std::move(steps);
    start_ = now;
}

bool MoveGlide::Advance(std::int64_t now) {
    // Two steps last 300 ms in all.
    if (now - start_ >= MoveMs * static_cast<std::int64_t>(steps_.size())) steps_.clear();
    return IsRunning();
}

std::optional<GlideFrame> MoveGlide::FrameAt(std::int64_t now) const {
    if (steps_.empty()) return std::nullopt;
    // A time before the start counts as the start, which keeps the index from going negative.
    const std::int64_t elapsed = std::max<std::int64_t>(now - start_, 0);
    // At 200 ms the index is 1 and the progress 50 / 150, a third of the way through the second
    // move.
    const auto index = static_cast<std::size_t>(elapsed / MoveMs);
    if (index >= steps_.size()) return std::nullopt; // arrived: the picture is the game's own
    const GlideStep& step = steps_[index];
    const double progress =
        static_cast<double>(elapsed - MoveMs * static_cast<std::int64_t>(index)) /
        static_cast<double>(MoveMs);
    const int fromFile = MoveFromFile(step.move), fromRank = MoveFromRank(step.move);
    const int toFile = MoveToFile(step.move), toRank = MoveToRank(step.move);
    // The frame points into steps_, so it must not be used after Start, Finish or an Advance that
    // ends the glide.
    GlideFrame frame{.board = &step.before,
                     .hidden = MakeSquare(fromFile, fromRank),
                     .code = step.before.cell[fromFile][fromRank],
                     .fromFile = fromFile,
                     .fromRank = fromRank,
                     .toFile = toFile,
                     .toRank = toRank,
                     .progress = progress};
    // Only the path is reversed. The board is still the one before the move, where the piece
    // stands on its from-square, so that square stays the hidden one.
    if (step.backwards) {
        std::swap(frame.fromFile, frame.toFile);
        std::swap(frame.fromRank, frame.toRank);
    }
    return frame;
}
