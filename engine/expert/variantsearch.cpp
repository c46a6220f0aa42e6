#include "engine/expert/variantsearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/expert/variantboard.h"
#include "engine/expert/varianttables.h"
#include "engine/rules/variantmovegen.h"

namespace expert {
namespace {

constexpr int Infinite = VariantWinScore + 1;
constexpr int MaxDepth = 64;
constexpr int MaxPly = 128; ///< forced replies cost no depth, so lines run past the depth
// Past the depth, runs of compulsory captures are followed while they offer at most this many
// choices, for at most this many plies: wider or longer runs multiply the nodes.
constexpr int QuiescenceDepth = 8;
constexpr int QuiescenceWidth = 3;
// A node with at most this many moves (often compulsory captures) costs no depth.
constexpr int ForcedReplies = 2;
// Half the width of the root's first window from the fourth iteration on.
constexpr int AspirationWindow = 60;
// Near the leaves (depth 1 to LateMoveDepth) quiet moves after the first LateMoveBase + depth²
// are left out, unless they leave the other side a capture it must make.
constexpr int LateMoveDepth = 3;
constexpr int LateMoveBase = 3;
// Above any history score (halved past a million), below the table move and the killers.
constexpr int OfferBonus = 1 << 21;

// The evaluation's weights, per move, per piece and per capture the other side has, and for
// the move itself.
constexpr int MobilityWeight = 10;
constexpr int CountWeight = 50;
constexpr int CaptureWeight = 10;
constexpr int TempoWeight = 60;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The winner's moves to the end `plies` away: a win needs the winner's moves up to it.
int MateCount(int score) {
    // A win 3 plies away gives (3 + 1) / 2 = 2 moves; a loss 4 plies away gives -2. A loss at 1
    // ply would round to 0, which means no forced end, so it is raised to -1.
    const int plies = VariantWinScore - std::abs(score);
    return score > 0 ? (plies + 1) / 2 : -std::max(1, plies / 2);
}

// The side to move's static value. In losing chess moves are what count: a side with many has
// a choice, a side with few (or only captures, which are compulsory) is led; and every piece
// kept is one still to be lost. `ourMoves` is the side to move's count of moves, which the
// search has listed. The side to move holds the initiative: it chooses which of its pieces to
// offer, and its count of moves is measured before it has spent the move.
int Evaluate(const VariantBoard& b, int ourMoves) {
    const int us = b.SideToMove(), them = OpponentOf(us);
    int theirCaptures, theirQuiets;
    b.CountMoves(them, &theirCaptures, &theirQuiets);
    const bool compulsory = b.GameRules().compulsoryCapture;
    const int theirMoves =
        theirCaptures > 0 && compulsory ? theirCaptures : theirCaptures + theirQuiets;
    return MobilityWeight * (ourMoves - theirMoves) +
           CountWeight * (VCount(b.Pieces(them)) - VCount(b.Pieces(us))) +
           CaptureWeight * theirCaptures + TempoWeight;
}

// Scores for the table: a win counted from this node rather than from the root.
int ToTable(int score, int ply) {
    if (score >= VariantWinBound) return score + ply;
    if (score <= -VariantWinBound) return score - ply;
    return score;
}
int FromTable(int score, int ply) {
    if (score >= VariantWinBound) return score - ply;
    if (score <= -VariantWinBound) return score + ply;
    return score;
}

// Late quiet moves are searched this much shallower, more the later and the deeper.
int Reduction(int depth, int moveNumber) {
    static const auto table = [] {
        std::array<std::array<std::int8_t, 64>, MaxDepth + 1> t{};
        for (int d = 1; d <= MaxDepth; ++d)
            for (int n = 1; n < 64; ++n)
                t[d][n] = static_cast<std::int8_t>(0.5 + std::log(d) * std::log(n) / 2.0);
        return t;
    }();
    return table[std::min(depth, MaxDepth)][std::min(moveNumber, 63)];
}

// A table's result for the side to move at `ply` from the root.
int TableValue(const tables::TableResult& r, int ply) {
    if (r.outcome == tables::Outcome::Draw) return 0;
    const int win = VariantWinScore - (ply + r.plies);
    return r.outcome == tables::Outcome::Win ? win : -win;
}

enum Bound : std::uint8_t { NoBound = 0, Upper = 1, Lower = 2, Exact = 3 };

struct Entry {
    std::uint64_t key;
    std::int32_t score;
    VMove move;
    std::int16_t depth;
    std::uint8_t bound;
};

} // namespace

struct VariantSearcher::Impl {
    static constexpr std::size_t TableSize = std::size_t{1} << 20;

    std::vector<Entry> table = std::vector<Entry>(TableSize);
    VariantBoard board{VariantPosition{}, Rules{}};
    Rules rules;
    Limits limits;
    std::vector<PositionKey> keys;  ///< the game's earlier positions, then the line's
    std::size_t rootKeys = 0;       ///< where the line starts in keys
    std::vector<PositionKey> twice; ///< sorted: the keys that stood twice or more in the game
    std::uint64_t nodes = 0;
    bool aborted = false;
    std::int64_t startMs = 0;
    const std::atomic<bool>* stop = nullptr;
    const std::atomic<bool>* external = nullptr;
    std::shared_ptr<const tables::TableSet> tables;
    int tablePieces = 0; ///< the most pieces of a position looked up, 0 for none
    VMove killers[MaxPly + 2][2];
    int history[3][64][64];
    VMove pv[MaxPly + 2][MaxPly + 2];
    int pvLength[MaxPly + 2];

    void Clear() { std::fill(table.begin(), table.end(), Entry{}); }

    bool OutOfTime() {
        if ((nodes & 1023) == 0) {
            if (stop->load(std::memory_order_relaxed) ||
                (external != nullptr && external->load(std::memory_order_relaxed)))
                return true;
            if (limits.milliseconds > 0 && NowMs() - startMs >= limits.milliseconds) return true;
        }
        return limits.nodes > 0 && nodes >= limits.nodes;
    }

    // A repetition: a position seen before in the line since the last capture or pawn move,
    // or one that stood twice before in the game (this is then its third time).
    bool Repeated() const {
        const std::uint64_t key = board.Key();
        const int back = std::min<int>(board.HalfMoveClock(), static_cast<int>(keys.size()));
        for (int k = 2; k <= back; k += 2) {
            const std::size_t at = keys.size() - k;
            if (at < rootKeys) break;
            if (keys[at] == key) return true;
        }
        return std::binary_search(twice.begin(), twice.end(), key);
    }

    // The end of the game for the side to move, given its moves, as GameEndOf judges it;
    // true with `score` set when it has come.
    bool Ended(const VMoveList& list, int ply, int* score) const {
        const int us = board.SideToMove(), them = OpponentOf(us);
        const int win = VariantWinScore - ply;
        // Only the side to move can just have lost a piece.
        const bool gone = rules.extinction == Extinction::AllPieces ? board.Pieces(us) == 0
                                                                    : board.Pieces(us, King) == 0;
        if (gone) {
            *score = win;
            return true;
        }
        if (list.count == 0) {
            if (rules.noMove == NoMoveRule::Wins) {
                *score = win;
            } else {
                const int ours = VCount(board.Pieces(us));
                const int theirs = VCount(board.Pieces(them));
                *score = ours == theirs ? 0 : ours < theirs ? win : -win;
            }
            return true;
        }
        if (rules.fiftyMoveRule && board.HalfMoveClock() >= 100) {
            *score = 0;
            return true;
        }
        if (rules.threefoldRepetition && Repeated()) {
            *score = 0;
            return true;
        }
        return false;
    }

    // `offered` holds the squares where a quiet move offers a piece that the other side must
    // then take: the forcing move of losing chess, tried before the other quiet moves.
    void Order(VMoveList* list, int* scores, VMove ttMove, int ply, VBitboard offered) const {
        const int us = board.SideToMove();
        for (int k = 0; k < list->count; ++k) {
            const VMove m = list->moves[k];
            int s = history[us][VFrom(m)][VTo(m)];
            if (offered & (VBitboard{1} << VTo(m))) s += OfferBonus;
            if (m == ttMove)
                s = 1 << 30;
            else if (list->captures)
                s += 1000 * KindOf(board.At(VTo(m)));
            else if (m == killers[ply][0])
                s = 1 << 29;
            else if (m == killers[ply][1])
                s = (1 << 29) - 1;
            scores[k] = s;
        }
    }

    static VMove PickNext(VMoveList* list, int* scores, int from) {
        int best = from;
        for (int k = from + 1; k < list->count; ++k)
            if (scores[k] > scores[best]) best = k;
        std::swap(list->moves[from], list->moves[best]);
        std::swap(scores[from], scores[best]);
        return list->moves[from];
    }

    int Search(int depth, int ply, int alpha, int beta) {
        pvLength[ply] = ply;
        ++nodes;
        if (aborted || OutOfTime()) {
            aborted = true;
            return 0;
        }
        VMoveList list;
        board.Generate(&list);
        int score;
        if (Ended(list, ply, &score)) return score;
        if (VCount(board.Occupied()) <= tablePieces)
            if (const auto found = VariantTableResult(*tables, board, tablePieces))
                return TableValue(*found, ply);
        if (ply >= MaxPly) return Evaluate(board, list.count);
        // Without a capture to make the side may stay as it is: the evaluation holds.
        if (depth <= 0 && !list.captures) return Evaluate(board, list.count);
        // Past the depth only short runs of captures are followed, or they would multiply.
        if (depth <= -QuiescenceDepth || (depth <= 0 && list.count > QuiescenceWidth))
            return Evaluate(board, list.count);

        const bool pvNode = beta - alpha > 1;
        const std::uint64_t key = board.Key();
        Entry& entry = table[key & (Impl::TableSize - 1)];
        VMove ttMove = NoVMove;
        if (entry.key == key) {
            ttMove = entry.move;
            const int stored = FromTable(entry.score, ply);
            if (!pvNode && entry.depth >= depth &&
                ((entry.bound == Exact) || (entry.bound == Lower && stored >= beta) ||
                 (entry.bound == Upper && stored <= alpha)))
                return stored;
        }

        // Far above beta with few plies left and nothing forced: the move to come will not
        // bring it all back.
        if (!pvNode && !list.captures && depth <= 3) {
            const int eval = Evaluate(board, list.count);
            if (eval - 60 * depth >= beta && std::abs(beta) < VariantWinBound) return eval;
        }
        int scores[256];
        const VBitboard offered = !list.captures && depth >= 2 && list.count > 1
                                      ? board.Attacks(OpponentOf(board.SideToMove()))
                                      : 0;
        Order(&list, scores, ttMove, ply, offered);
        // A forced move costs no depth: the line goes on as if it had not been played.
        const int next = list.count <= ForcedReplies && depth > 0 ? depth : depth - 1;
        const int alphaStart = alpha;
        int best = -Infinite;
        VMove bestMove = NoVMove;
        const int us = board.SideToMove(), them = OpponentOf(us);
        const bool pruneLate = !pvNode && !list.captures && depth >= 1 &&
                               depth <= LateMoveDepth && std::abs(alpha) < VariantWinBound;
        const int lateMoves = LateMoveBase + depth * depth;
        for (int k = 0; k < list.count; ++k) {
            const VMove m = PickNext(&list, scores, k);
            const bool quiet = !list.captures;
            keys.push_back(key);
            board.Make(m);
            // A move that offers nothing to take lets the other side choose: late ones are
            // unlikely to be the best, and an offer is what changes the game. While every move
            // so far loses, all are tried.
            if (pruneLate && k >= lateMoves && best > -VariantWinBound && m != killers[ply][0] &&
                m != killers[ply][1] && (board.Attacks(them) & board.Pieces(us)) == 0) {
                board.Unmake();
                keys.pop_back();
                continue;
            }
            int value;
            if (k == 0) {
                value = -Search(next, ply + 1, -beta, -alpha);
            } else {
                // Late quiet moves are first tried shallower.
                int reduction = 0;
                if (quiet && depth >= 3 && k >= 2 && m != killers[ply][0] && m != killers[ply][1])
                    reduction = std::min(Reduction(depth, k + 1) + (pvNode ? 0 : 1), next - 1);
                reduction = std::max(reduction, 0);
                value = -Search(next - reduction, ply + 1, -alpha - 1, -alpha);
                if (value > alpha && reduction > 0)
                    value = -Search(next, ply + 1, -alpha - 1, -alpha);
                if (value > alpha && value < beta) value = -Search(next, ply + 1, -beta, -alpha);
            }
            board.Unmake();
            keys.pop_back();
            if (aborted) return 0;
            if (value > best) {
                best = value;
                bestMove = m;
                if (value > alpha) {
                    alpha = value;
                    pv[ply][ply] = m;
                    for (int p = ply + 1; p < pvLength[ply + 1]; ++p)
                        pv[ply][p] = pv[ply + 1][p];
                    pvLength[ply] = std::max(pvLength[ply + 1], ply + 1);
                    if (alpha >= beta) {
                        if (quiet) {
                            if (killers[ply][0] != m) {
                                killers[ply][1] = killers[ply][0];
                                killers[ply][0] = m;
                            }
                        }
                        int& h = history[us][VFrom(m)][VTo(m)];
                        h += depth * depth;
                        if (h > 1'000'000)
                            for (auto& side : history)
                                for (auto& row : side)
                                    for (int& v : row)
                                        v /= 2;
                        break;
                    }
                }
            }
        }
        const std::uint8_t bound = best >= beta ? Lower : best > alphaStart ? Exact : Upper;
        if (entry.key != key || depth >= entry.depth || bound == Exact) {
            entry.key = key;
            entry.score = ToTable(best, ply);
            entry.move = bestMove;
            entry.depth = static_cast<std::int16_t>(std::max(depth, 0));
            entry.bound = bound;
        }
        return best;
    }
};

int VariantEvaluation(const VariantPosition& position, const Rules& rules) {
    const VariantBoard board(position, rules);
    VMoveList list;
    board.Generate(&list);
    return Evaluate(board, list.count);
}

std::optional<VariantMove>
VariantSearcher::Search(const VariantPosition& start, const Rules& rules, const Limits& limits,
                        std::span<const PositionKey> earlier,
                        const std::function<void(const VariantInfo&)>& onInfo,
                        const std::vector<VariantMove>& rootMoves) {
    stop_ = false;
    if (GameEndOf(start, rules, earlier).Over()) return std::nullopt;
    VariantMoveList legal;
    GenerateVariantMoves(start, rules, &legal);
    VariantMoveList allowed;
    for (const VariantMove& move : legal)
        if (rootMoves.empty() ||
            std::find(rootMoves.begin(), rootMoves.end(), move) != rootMoves.end())
            allowed.Add(move);
    if (allowed.count == 0) allowed = legal;
    if (allowed.count == 0) return std::nullopt;

    if (!impl_) impl_ = std::make_shared<Impl>();
    Impl& s = *impl_;
    // Searches bounded by depth or nodes start afresh, so that they are repeatable.
    const bool timed = limits.depth == 0 && limits.nodes == 0;
    if (!timed && !limits.keepTable) s.Clear();
    std::memset(s.killers, 0, sizeof s.killers);
    std::memset(s.history, 0, sizeof s.history);
    s.board = VariantBoard(start, rules);
    s.rules = rules;
    s.limits = limits;
    s.keys.assign(earlier.begin(), earlier.end());
    s.rootKeys = s.keys.size(); // the root and the line after it
    std::vector<PositionKey> sorted(earlier.begin(), earlier.end());
    std::sort(sorted.begin(), sorted.end());
    s.twice.clear();
    for (std::size_t k = 1; k < sorted.size(); ++k)
        if (sorted[k] == sorted[k - 1] && (s.twice.empty() || s.twice.back() != sorted[k]))
            s.twice.push_back(sorted[k]);
    s.nodes = 0;
    s.aborted = false;
    s.startMs = NowMs();
    s.stop = &stop_;
    s.external = external_;
    s.tables = tables_;
    s.tablePieces = tables_ && TablesHoldUnder(rules) ? tables_->MaxPieces(AllMustDie) : 0;

    std::vector<VMove> root;
    for (const VariantMove& move : allowed)
        root.push_back(FromVariantMove(move));
    VMove best = root[0];
    const int maxDepth = limits.depth > 0 ? std::min(limits.depth, MaxDepth) : MaxDepth;
    const std::uint64_t rootKey = s.board.Key();
    if (external_ != nullptr && external_->load()) s.aborted = true;
    int lastScore = 0;
    for (int depth = 1; depth <= maxDepth && !s.aborted; ++depth) {
        auto first = std::find(root.begin(), root.end(), best);
        std::rotate(root.begin(), first, first + 1);
        // A window about the last score; a score outside it opens that side and searches again.
        int lo = -Infinite, hi = Infinite;
        if (depth >= 4 && std::abs(lastScore) < VariantWinBound) {
            lo = lastScore - AspirationWindow;
            hi = lastScore + AspirationWindow;
        }
        int alpha = lo;
        VMove iterationBest = NoVMove;
        std::vector<VMove> line;
        const int next = root.size() == 1 ? depth : depth - 1;
        for (;;) {
            alpha = lo;
            iterationBest = NoVMove;
            for (std::size_t k = 0; k < root.size(); ++k) {
                const VMove m = root[k];
                s.keys.push_back(rootKey);
                s.board.Make(m);
                int value;
                if (k == 0) {
                    value = -s.Search(next, 1, -hi, -alpha);
                } else {
                    value = -s.Search(next, 1, -alpha - 1, -alpha);
                    if (value > alpha && value < hi && !s.aborted)
                        value = -s.Search(next, 1, -hi, -alpha);
                }
                s.board.Unmake();
                s.keys.pop_back();
                if (s.aborted) break;
                if (value > alpha) {
                    alpha = value;
                    iterationBest = m;
                    line.assign(1, m);
                    for (int p = 1; p < s.pvLength[1]; ++p)
                        line.push_back(s.pv[1][p]);
                    if (alpha >= hi) break;
                }
            }
            if (s.aborted) break;
            if (iterationBest == NoVMove) {
                lo = -Infinite; // nothing above the window's floor
            } else if (alpha >= hi) {
                hi = Infinite;
                const auto found = std::find(root.begin(), root.end(), iterationBest);
                std::rotate(root.begin(), found, found + 1);
            } else {
                break;
            }
        }
        if (!s.aborted) lastScore = alpha;
        // An unfinished iteration's best is only taken when nothing better is known.
        if (s.aborted) {
            if (depth == 1 && iterationBest != NoVMove) best = iterationBest;
            break;
        }
        best = iterationBest;
        if (onInfo) {
            VariantInfo info;
            info.depth = depth;
            info.score = alpha;
            info.mateIn = std::abs(alpha) >= VariantWinBound ? MateCount(alpha) : 0;
            info.nodes = s.nodes;
            info.milliseconds = static_cast<int>(NowMs() - s.startMs);
            for (VMove m : line)
                info.pv.push_back(ToVariantMove(m));
            onInfo(info);
        }
        // A proven end no further away than this depth cannot change with more depth.
        if (std::abs(alpha) >= VariantWinBound && VariantWinScore - std::abs(alpha) <= depth) break;
        if (limits.nodes > 0 && s.nodes >= limits.nodes) break;
        if (limits.milliseconds > 0 && NowMs() - s.startMs >= limits.milliseconds) break;
    }
    return ToVariantMove(best);
}

} // namespace expert
