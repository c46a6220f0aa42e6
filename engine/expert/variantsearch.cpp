/*
 * Searches variants where having pieces counts against their owner, by iterative deepening over an
 * alpha-beta negamax. Search resets the state and tries the root moves at depth 1, 2 and so on;
 * Negamax scores the replies and calls VariantEvaluation at the horizon. Both push the position
 * they leave onto keys_, which GameEndOf reads, and pop it after the move is undone. The best line
 * of each finished depth stays in previousPv_ to order the next, and aborted_ unwinds the
 * recursion once a limit is hit.
 */
#include "engine/expert/variantsearch.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/rules/variantmovegen.h"

namespace expert {
namespace {

// One above the highest score, so the first move searched beats it and a window can be negated
// without overflow.
constexpr int Infinite = VariantWinScore + 1;
constexpr int MaxDepth = 64;

// In losing chess a piece is a burden: these are what it costs to still have one.
constexpr int PieceValue[8] = {0, 100, 300, 300, 500, 900, 250, 0};
constexpr int MobilityWeight = 2;
constexpr int CaptureWeight = 5;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int MoveCount(const VariantPosition& position, const Rules& rules) {
    VariantMoveList list;
    GenerateVariantMoves(position, rules, &list);
    return list.count;
}

// The winner's moves to the end `plies` away: a win needs the winner's moves up to it.
int MateCount(int score) {
    // A win 3 plies away gives (3 + 1) / 2 = 2 moves; a loss 4 plies away gives -2. A loss at 1
    // ply would round to 0, which means no forced end, so it is raised to -1.
    const int plies = VariantWinScore - std::abs(score);
    return score > 0 ? (plies + 1) / 2 : -std::max(1, plies / 2);
}

// Brings `first` (when in the list) to the front, so that the best line is tried first.
void PutFirst(VariantMoveList* list, const VariantMove* first) {
    // The rotation keeps the other moves in their order, and a move that is not in the list
    // changes nothing.
    if (first == nullptr) return;
    VariantMove* found = std::find(list->moves, list->moves + list->count, *first);
    if (found != list->moves + list->count) std::rotate(list->moves, found, found + 1);
}

} // namespace

// Scored for the side to move. With one extra piece worth 300, 10 moves of its own and 2 captures
// for the other side, it gets -300 + 10 - 20 = -310.
int VariantEvaluation(const VariantPosition& position, const Rules& rules) {
    int material = 0;
    for (int file = 0; file < 8; ++file)
        for (int rank = 0; rank < 8; ++rank) {
            const int code = position.board.cell[file][rank];
            if (code == 0) continue;
            const int value = PieceValue[KindOf(code) & 7];
            material += SideOf(code) == position.sideToMove ? -value : value;
        }
    // Few moves of one's own and many captures for the other side: its pieces can be given.
    VariantPosition other = position;
    other.sideToMove = OpponentOf(position.sideToMove);
    // The en passant right belongs to the side really to move, so it must not count as a capture
    // for the other.
    other.enPassant = NoSquare;
    const int captures = HasVariantCapture(other, rules) ? MoveCount(other, rules) : 0;
    return material + CaptureWeight * captures - MobilityWeight * MoveCount(position, rules);
}

// The stop flags and the node limit are tested at every call, the clock only when the node count
// is a multiple of 256, to save clock reads.
bool VariantSearcher::OutOfTime() {
    if (stop_.load(std::memory_order_relaxed) ||
        (external_ != nullptr && external_->load(std::memory_order_relaxed)))
        return true;
    if (limits_.nodes > 0 && nodes_ >= limits_.nodes) return true;
    return limits_.milliseconds > 0 && (nodes_ & 255) == 0 &&
           NowMs() - startMs_ >= limits_.milliseconds;
}

// Returns the score for the side to move and leaves the line behind it in `pv`, which stays empty
// when no move raises alpha. After an abort the returned 0 means nothing, so callers must test
// aborted_ before using it.
int VariantSearcher::Negamax(VariantPosition& position, int depth, int ply, int alpha, int beta,
                             std::vector<VariantMove>* pv) {
    pv->clear();
    ++nodes_;
    if (aborted_ || OutOfTime()) {
        aborted_ = true;
        return 0;
    }
    // One list serves the game-end test and the walk over the moves.
    VariantMoveList list;
    GenerateVariantMoves(position, rules_, &list);
    // Tested before the depth, so a game that ends right at the horizon gets its true result and
    // not an estimate.
    const GameEnd end = GameEndOf(position, rules_, keys_, list);
    if (end.Over()) {
        if (end.draw) return 0;
        const int win = VariantWinScore - ply; // the sooner the better
        return end.winner == position.sideToMove ? win : -win;
    }
    if (depth <= 0) return VariantEvaluation(position, rules_);
    // The old line is indexed by ply alone, even on other branches; there its move is merely tried
    // early if it is legal.
    PutFirst(&list, ply < static_cast<int>(previousPv_.size()) ? &previousPv_[ply] : nullptr);
    int best = -Infinite;
    std::vector<VariantMove> line;
    const PositionKey here = KeyOf(position);
    for (const VariantMove& move : list) {
        keys_.push_back(here);
        const VariantUndo undo = MakeVariantMove(&position, move);
        const int score = -Negamax(position, depth - 1, ply + 1, -beta, -alpha, &line);
        // The move is undone before the abort test, so an interrupted search still hands back the
        // position and keys_ as they were.
        UnmakeVariantMove(&position, undo);
        keys_.pop_back();
        if (aborted_) return 0;
        if (score > best) {
            best = score;
            if (score > alpha) {
                alpha = score;
                pv->assign(1, move);
                pv->insert(pv->end(), line.begin(), line.end());
                if (alpha >= beta) break;
            }
        }
    }
    return best;
}

std::optional<VariantMove> VariantSearcher::Search(
    const VariantPosition& start, const Rules& rules, const Limits& limits,
    std::span<const PositionKey> earlier, const std::function<void(const VariantInfo&)>& onInfo,
    const std::vector<VariantMove>& rootMoves) {
    // A stop requested before this point is forgotten; the external flag is left alone and still
    // counts.
    stop_ = false;
    aborted_ = false;
    rules_ = rules;
    limits_ = limits;
    nodes_ = 0;
    startMs_ = NowMs();
    previousPv_.clear();
    keys_.assign(earlier.begin(), earlier.end());
    if (GameEndOf(start, rules, earlier).Over()) return std::nullopt;

    VariantMoveList root;
    GenerateVariantMoves(start, rules, &root);
    if (!rootMoves.empty()) {
        VariantMoveList allowed;
        for (const VariantMove& move : root)
            if (std::find(rootMoves.begin(), rootMoves.end(), move) != rootMoves.end())
                allowed.Add(move);
        if (allowed.count > 0) root = allowed;
    }
    if (root.count == 0) return std::nullopt;
    // Returned as it stands if the search is stopped before any root move has a score.
    VariantMove best = root.moves[0];
    VariantPosition position = start;
    const int maxDepth = limits.depth > 0 ? std::min(limits.depth, MaxDepth) : MaxDepth;
    for (int depth = 1; depth <= maxDepth; ++depth) {
        PutFirst(&root, previousPv_.empty() ? nullptr : &previousPv_[0]);
        int alpha = -Infinite;
        std::vector<VariantMove> pv, line;
        for (const VariantMove& move : root) {
            keys_.push_back(KeyOf(position));
            const VariantUndo undo = MakeVariantMove(&position, move);
            // Beta stays infinite at the root, so no move is cut off there; alpha still narrows
            // the window for later moves.
            const int score = -Negamax(position, depth - 1, 1, -Infinite, -alpha, &line);
            UnmakeVariantMove(&position, undo);
            keys_.pop_back();
            if (aborted_) break;
            // On equal scores the earlier move stays, so the ordering decides ties.
            if (score > alpha) {
                alpha = score;
                pv.assign(1, move);
                pv.insert(pv.end(), line.begin(), line.end());
            }
        }
        // An unfinished iteration's best is only taken when nothing better is known.
        if (aborted_) {
            if (depth == 1 && !pv.empty()) best = pv[0];
            break;
        }
        // Never empty here: the root has a move, and its first score exceeds -Infinite.
        best = pv[0];
        previousPv_ = pv;
        if (onInfo) {
            VariantInfo info;
            info.depth = depth;
            info.score = alpha;
            info.mateIn = std::abs(alpha) >= VariantWinBound ? MateCount(alpha) : 0;
            info.nodes = nodes_;
            info.milliseconds = static_cast<int>(NowMs() - startMs_);
            info.pv = pv;
            onInfo(info);
        }
        // A proven end no further away than this depth cannot change with more depth.
        if (std::abs(alpha) >= VariantWinBound && VariantWinScore - std::abs(alpha) <= depth)
            break;
        // The clock is read directly as well, since OutOfTime skips it at most node counts and a
        // new depth would start too late.
        if (OutOfTime() ||
            (limits.milliseconds > 0 && NowMs() - startMs_ >= limits.milliseconds))
            break;
    }
    return best;
}

} // namespace expert
