#include "engine/expert/expertsearch.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "engine/expert/evaluation.h"
#include "engine/expert/position.h"
#include "engine/expert/rootproof.h"
#include "engine/expert/searchcore.h"
#include "engine/expert/tablemoves.h"
#include "engine/expert/timemanager.h"
#include "engine/expert/ttable.h"
#include "engine/rules/settings.h"

namespace expert {

namespace {

// Mate scores are stored as distances from the node, so that they stay true at another ply.
int ToTable(int score, int ply) {
    return score >= MateBound ? score + ply : score <= -MateBound ? score - ply : score;
}
int FromTable(int score, int ply) {
    return score >= MateBound ? score - ply : score <= -MateBound ? score + ply : score;
}

// Pawn moves and captures can never be undone, so no repetition reaches back past them.
bool Irreversible(const Board& before, const Board& after) {
    int piecesBefore = 0, piecesAfter = 0;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            piecesBefore += before.cell[f][r] != 0;
            piecesAfter += after.cell[f][r] != 0;
            if ((KindOf(before.cell[f][r]) == Pawn) != (KindOf(after.cell[f][r]) == Pawn))
                return true;
        }
    return piecesBefore != piecesAfter;
}

// A proven result as a player counts it: the winner's moves up to the one after which every
// reply loses (or that wins at once, which these rules never allow: a side only loses its king
// or last piece to the opponent, and only the side to move can be left without a move). A
// result at ply p of the line is the root's win in ceil(p / 2) moves or its loss in floor(p / 2)
// of the winner's. A loss at ply 1, where every move of the root loses at once, shows as a loss
// in 1: zero is "nothing proven".
int MovesToWin(int score) {
    if (score >= MateBound) return (MateScore - score + 1) / 2;
    if (score <= -MateBound) return -std::max(1, (MateScore + score) / 2);
    return 0;
}

constexpr int HistoryMax = 1 << 20;
// A piece code (side * 10 + kind) as 0..15, for the table of answers.
int PieceIndex(int code) { return (code / 10 - 1) * 8 + code % 10; }
// No move led to the node: the root, or a pass.
constexpr int NoPrevious = -1;
constexpr int MaxLines = 5;
constexpr int QuiesceMaxPly = 8;
constexpr int QuiesceMaxWidth = 3;
constexpr int MaxThreads = 256;
// How far the line after the best move is looked at for forced plies, for the time manager.
constexpr int ForcedLookAhead = 4;
// The proof search before a timed search takes this share of the time, and as many positions
// as its speed (some 1,800 a millisecond) fills it with.
constexpr int ProofShareDivisor = 8;
constexpr std::uint64_t ProofNodesPerMs = 2000;
constexpr std::size_t ProofTableMegabytes = 16;
// With several threads the proofs run beside the search, on a thread that searches as a helper
// after this share of the time.
constexpr int ProofThreadShareDivisor = 2;
// Each root move's check for a win of the opponent gets at least this many positions.
constexpr std::uint64_t ProofLeastNodes = 300;
// The root's window: from this depth on, a pawn of the weights either side of the last score
// (it played better than half a pawn), doubled on each failure; the full window once it has
// grown 64 times.
constexpr int AspirationDepth = 4;
constexpr int AspirationGiveUp = 64;
int AspirationWidth(int variant) { return PawnWeight(variant); }
// Above any history score, below the table move and the killers.
constexpr int OfferBonus = HistoryMax * 2;
// Move-count pruning: in the last plies off the principal variation, the quiet moves after the
// first 3 + depth² are left out, unless the opponent must capture after one (such a move forces,
// and is this game's tactic) or the node has found nothing better than a proven loss.
constexpr int LateMoveDepth = 3;
constexpr int LateMoveCount(int depth) { return 3 + depth * depth; }

// Forward pruning where the side to move has a quiet choice. A node this far above beta a
// ply (three pawns of the weights: a quiet move here swings the value far more than in chess)
// is taken to hold, up to this depth.
constexpr int StaticCutDepth = 7;
int StaticCutMargin(int variant) { return 3 * PawnWeight(variant); }
// The null move: passing, searched this much shallower. From this depth a pass that holds is
// checked by a search of the node itself in which the side that passed may not pass again,
// as the side that must move is often worse off than one that could pass.
int NullReduction(int depth) { return 3 + depth / 3; }
constexpr int NullVerifyDepth = 8;
// A node this deep with no table move would search its moves in a poor order: a ply less
// finds it a move for the next visit sooner.
constexpr int IirDepth = 4;
// The static value must be above beta by a little more at shallow depths.
int NullMargin(int depth, int variant) {
    return std::max(0, PawnWeight(variant) * (8 - depth) / 10);
}

} // namespace

struct Searcher::Impl {
    // The first thread's Impl owns the table; the helpers' search with the first one's.
    explicit Impl(std::size_t mb)
        : ownTable(std::make_unique<TranspositionTable>(mb)), table(*ownTable) {}
    explicit Impl(TranspositionTable& shared) : table(shared) {}

    std::unique_ptr<TranspositionTable> ownTable;
    TranspositionTable& table;
    int tableVariant = -1; // the rules the table's entries were found under
    std::atomic<bool> stop{false};
    const std::atomic<bool>* stopFlag = nullptr;
    std::vector<PackedMove> rootMoves;
    bool pruning = true;
    bool proving = true;
    std::unique_ptr<solver::Solver> prover; // made at the first proof search
    // With more than one thread the proofs run on a thread of their own beside the search,
    // which then has all of the time; the search reads their findings between iterations.
    bool proofThread = false;           // this search's proofs run beside it
    std::atomic<bool> proofStop{false}; // the search is over: the proofs end too
    std::atomic<bool> lossesReady{false};
    std::vector<PackedMove> proofMoves;  // the root's moves, as the proof thread checks them
    std::vector<bool> provenLost;        // for each, whether the opponent's win is proven
    std::optional<RootProof> parallelWin; // a proven win for the side to move, if found
    std::shared_ptr<const tables::TableSet> tables;
    int tablePieces = 0; // the most pieces of a table under this search's rules, 0 for none

    // Per search.
    Position pos{Board{}, Side2};
    int variant = KingMustDie;
    Limits limits;
    MillisecondClock clock = SteadyMilliseconds();
    TimeManager time;
    std::uint64_t nodes = 0;
    std::atomic<std::uint64_t> publishedNodes{0};  // a helper's nodes, for the first thread's info
    std::vector<std::unique_ptr<Impl>> helpers;    // the first thread's helpers (Lazy SMP)
    int helperIndex = 0;                           // 1, 2, ... in a helper; 0 in the first thread
    std::atomic<int> completedDepth{0};            // the first thread's last finished iteration
    const std::atomic<int>* leaderDepth = nullptr; // in a helper: the first thread's
    int iterationDepth = 0;                        // in a helper: the iteration's depth
    bool overtaken = false; // the helper's iteration stopped as the first thread finished it
    bool stopped = false;

    // Keys of the game's positions and then of the current line, with for each the index of the
    // last position after an irreversible move; rootIndex is where the search's root stands.
    std::vector<std::uint64_t> keys;
    std::vector<int> floors;
    int rootIndex = 0;

    MoveBuffer buffers[MaxPly + 1];
    int orderScores[MaxPly + 1][MaxMoves];
    Move killers[MaxPly + 1][2]{};
    int history[3][64][64]{};
    // The move made at each ply of the line as piece * 64 + target (NoPrevious for a pass), and
    // for each such move the answer that last cut off after it: tried after the killers.
    int lineMove[MaxPly + 1]{};
    Move counters[16 * 64]{};
    // While a pass is checked: up to this ply the side that passed may not pass again.
    int nullMinPly = 0;
    int nullSide = NoSide;
    Move pv[MaxPly + 1][MaxPly + 1]{};
    int pvLength[MaxPly + 1]{};
    // The lines after the first leave the table, killers and history as the first left them,
    // so that the first line, and the move played, are those of a search for one line.
    bool storing = true;
    MoveBuffer rest; // the root's moves for the lines after the first
    Move savedKillers[MaxPly + 1][2]{};
    int savedHistory[3][64][64]{};
    Move savedCounters[16 * 64]{};

    int Elapsed() const { return time.Elapsed(); }

    bool CheckStop() {
        if (stopped) return true;
        if (limits.nodes && nodes >= limits.nodes) stopped = true;
        // The clock and the flag are read every 1024 nodes: well under a millisecond apart.
        else if ((nodes & 1023) == 0) {
            publishedNodes.store(nodes, std::memory_order_relaxed);
            stopped = stop.load(std::memory_order_relaxed) ||
                      (stopFlag && stopFlag->load(std::memory_order_relaxed)) ||
                      time.HardLimitReached();
            // A helper's iteration that the first thread has finished meanwhile is given up.
            if (!stopped && leaderDepth &&
                iterationDepth <= leaderDepth->load(std::memory_order_relaxed))
                stopped = overtaken = true;
        }
        return stopped;
    }

    void PushKey(bool irreversible) {
        keys.push_back(pos.Key());
        floors.push_back(irreversible ? static_cast<int>(keys.size()) - 1 : floors.back());
    }
    void PopKey() {
        keys.pop_back();
        floors.pop_back();
    }

    // A position seen before in the line counts as a draw; one seen twice in the game too.
    bool IsRepetition() const {
        const int current = static_cast<int>(keys.size()) - 1;
        int seen = 0;
        for (int j = current - 2; j >= floors[current]; j -= 2)
            if (keys[j] == keys[current]) {
                if (j >= rootIndex || ++seen >= 2) return true;
            }
        return false;
    }

    int WinnerScore(int winner, int ply) const {
        return winner == pos.SideToMove() ? MateScore - ply : -(MateScore - ply);
    }

    int MoveIndex(Move m) const { return PieceIndex(pos.PieceAt(FromSq(m))) * 64 + ToSq(m); }
    // The answer that last cut off after the opponent's move here: a reply to a given move
    // (often a piece offered, to be taken at once or answered alike) tends to work again.
    Move CounterMove(int ply) const {
        return ply > 0 && lineMove[ply - 1] != NoPrevious ? counters[lineMove[ply - 1]] : NullMove;
    }

    // `offered` holds the squares where a quiet move offers a piece: they come first.
    void OrderMoves(const MoveBuffer& mb, int ply, Move tableMove, Bitboard offered = 0) {
        const int us = pos.SideToMove();
        const Move counter = CounterMove(ply);
        for (int i = 0; i < mb.count; ++i) {
            const Move m = mb.moves[i];
            int s = history[us][FromSq(m)][ToSq(m)];
            if (offered & fast::Bit(ToSq(m))) s += OfferBonus;
            if (m == tableMove)
                s = 1 << 30;
            else if (m == killers[ply][0])
                s = (1 << 29) + 1;
            else if (m == killers[ply][1])
                s = 1 << 29;
            else if (m == counter)
                s = 1 << 28;
            orderScores[ply][i] = s;
        }
    }

    Move PickNext(MoveBuffer& mb, int ply, int i) {
        int best = i;
        for (int j = i + 1; j < mb.count; ++j)
            if (orderScores[ply][j] > orderScores[ply][best]) best = j;
        std::swap(mb.moves[i], mb.moves[best]);
        std::swap(orderScores[ply][i], orderScores[ply][best]);
        return mb.moves[i];
    }

    void RewardCutoff(Move m, int ply, int depth) {
        if (killers[ply][0] != m) {
            killers[ply][1] = killers[ply][0];
            killers[ply][0] = m;
        }
        if (ply > 0 && lineMove[ply - 1] != NoPrevious) counters[lineMove[ply - 1]] = m;
        int& h = history[pos.SideToMove()][FromSq(m)][ToSq(m)];
        h += depth * depth;
        if (h > HistoryMax)
            for (auto& side : history)
                for (auto& from : side)
                    for (int& v : from)
                        v /= 2;
    }

    void UpdatePv(int ply, Move m) {
        pv[ply][ply] = m;
        for (int j = ply + 1; j < pvLength[ply + 1]; ++j)
            pv[ply][j] = pv[ply + 1][j];
        pvLength[ply] = std::max(pvLength[ply + 1], ply + 1);
    }

    // Captures are compulsory, so a side that can capture must: only quiet positions stand pat.
    // Chains of captures with many choices multiply beyond any budget; past a few plies, or with
    // a wide choice, the evaluation takes over.
    int Quiesce(int alpha, int beta, int ply, int qply = 0) {
        pvLength[ply] = ply;
        ++nodes;
        if (CheckStop()) return 0;
        if (const int w = pos.Winner(variant)) return WinnerScore(w, ply);
        MoveBuffer& mb = buffers[ply];
        pos.Generate(mb);
        if (mb.count == 0) return MateScore - ply;
        if (!mb.captures || !pruning || ply >= MaxPly || qply >= QuiesceMaxPly ||
            mb.count > QuiesceMaxWidth)
            return Evaluate(pos, variant);
        OrderMoves(mb, ply, NullMove);
        int best = -Infinity;
        for (int i = 0; i < mb.count; ++i) {
            const Move m = PickNext(mb, ply, i);
            lineMove[ply] = MoveIndex(m);
            Undo u;
            pos.Make(m, u);
            const int s = -Quiesce(-beta, -alpha, ply + 1, qply + 1);
            pos.Unmake(m, u);
            if (stopped) return 0;
            if (s > best) {
                best = s;
                if (s > alpha) {
                    alpha = s;
                    UpdatePv(ply, m);
                    if (s >= beta) break;
                }
            }
        }
        return best;
    }

    int Search(int depth, int alpha, int beta, int ply, bool pvNode, bool mayPass = true) {
        pvLength[ply] = ply;
        // Endgame tables: a position of few pieces has its exact result there.
        if (tablePieces > 0)
            if (const std::optional<int> known =
                    TableScore(*tables, pos, variant, ply, tablePieces))
                return *known;
        if (depth <= 0) return Quiesce(alpha, beta, ply);
        ++nodes;
        if (CheckStop()) return 0;
        if (const int w = pos.Winner(variant)) return WinnerScore(w, ply);
        if (IsRepetition()) return DrawScore;
        if (ply >= MaxPly) return Evaluate(pos, variant);

        if (pruning) {
            // Nothing here can beat a win on the spot or lose faster than at the next ply.
            alpha = std::max(alpha, -(MateScore - ply - 1));
            beta = std::min(beta, MateScore - ply);
            if (alpha >= beta) return alpha;
        }

        const std::optional<TableEntry> entry = table.Probe(pos.Key());
        const Move tableMove = entry ? entry->move : NullMove;
        if (entry && pruning && !pvNode && entry->depth >= depth) {
            const int s = FromTable(entry->score, ply);
            if (entry->bound == Bound::Exact || (entry->bound == Bound::Lower && s >= beta) ||
                (entry->bound == Bound::Upper && s <= alpha))
                return s;
        }
        if (pruning && depth >= IirDepth && tableMove == NullMove) --depth;

        MoveBuffer& mb = buffers[ply];
        pos.Generate(mb);
        if (mb.count == 0) return MateScore - ply;
        // A forced move costs the opponent nothing to answer, and a choice of two captures
        // little more: look one ply further instead. Such chains decide this game. Under All
        // must die only the forced move: its chains of captures run long, and extending the
        // two-capture nodes too cost more depth than they found (against Fairy-Stockfish).
        const bool narrow =
            mb.count == 1 || (variant != AllMustDie && mb.captures && mb.count == 2);
        const int extension = pruning && narrow && ply < MaxPly / 2 ? 1 : 0;
        const int us = pos.SideToMove();
        const int them = OpponentOf(us);
        // No forward pruning where a capture is pending (it is compulsory, and such chains
        // decide the game), in principal-variation nodes, or against a proven bound.
        const bool prunable = pruning && !pvNode && !mb.captures && std::abs(beta) < MateBound;
        int staticEval = prunable ? Evaluate(pos, variant) : 0;
        // A stored score on the right side of its bound is a searched value, closer to the
        // truth than the static one: the pruning below uses it instead.
        if (prunable && entry) {
            const int s = FromTable(entry->score, ply);
            if (std::abs(s) < MateBound &&
                (s > staticEval ? entry->bound != Bound::Upper : entry->bound != Bound::Lower))
                staticEval = s;
        }
        if (prunable && depth < StaticCutDepth &&
            staticEval - StaticCutMargin(variant) * depth >= beta)
            return staticEval;
        // A side with only pawns and king (or facing only them) is the one most often forced
        // into a loss by having to move: it never passes.
        if (prunable && mayPass && depth >= 2 && staticEval >= beta + NullMargin(depth, variant) &&
            (pos.Pieces(us) & ~pos.Pieces(us, Pawn) & ~pos.Pieces(us, King)) &&
            (pos.Pieces(them) & ~pos.Pieces(them, Pawn)) && (ply >= nullMinPly || us != nullSide)) {
            const int reduced = depth - NullReduction(depth);
            lineMove[ply] = NoPrevious;
            pos.MakeNull();
            PushKey(true);
            int s = -Search(reduced, -beta, -beta + 1, ply + 1, false, false);
            PopKey();
            pos.UnmakeNull();
            if (stopped) return 0;
            if (s >= beta) {
                // A win found after a pass is no proof: the pass is not a move.
                if (s >= MateBound) s = beta;
                if (nullMinPly || depth < NullVerifyDepth) return s;
                nullMinPly = ply + 3 * reduced / 4;
                nullSide = us;
                const int verified = Search(reduced, beta - 1, beta, ply, false, false);
                nullMinPly = 0;
                nullSide = NoSide;
                if (stopped) return 0;
                if (verified >= beta) return s;
                // The check searched this ply's list in its own order: the same moves again.
                pos.Generate(mb);
            }
        }
        // A quiet move onto a square the opponent attacks offers a piece that the opponent
        // must take: the forcing move of this game, tried before the other quiet moves.
        const Bitboard offered = pruning && !mb.captures && depth >= 2
                                     ? pos.AttackedBy(OpponentOf(pos.SideToMove()))
                                     : 0;
        OrderMoves(mb, ply, tableMove, offered);

        const int alphaIn = alpha;
        int best = -Infinity;
        Move bestMove = NullMove;
        for (int i = 0; i < mb.count; ++i) {
            const Move m = PickNext(mb, ply, i);
            const bool killer = m == killers[ply][0] || m == killers[ply][1];
            const bool quietLate = pruning && !mb.captures && i >= 3 && depth >= 3 && !killer;
            const bool mayPrune = pruning && !pvNode && !mb.captures && depth <= LateMoveDepth &&
                                  i >= LateMoveCount(depth) && !killer && best > -MateBound;
            lineMove[ply] = MoveIndex(m);
            Undo u;
            pos.Make(m, u);
            if (mayPrune && (pos.AttackedBy(pos.SideToMove()) & pos.Pieces(us)) == 0) {
                pos.Unmake(m, u);
                continue;
            }
            PushKey(u.Irreversible());
            const int next = depth - 1 + extension;
            int s;
            if (i == 0) {
                s = -Search(next, -beta, -alpha, ply + 1, pvNode);
            } else {
                const int r = quietLate ? (i >= 8 && depth >= 5 ? 2 : 1) : 0;
                s = -Search(next - r, -alpha - 1, -alpha, ply + 1, false);
                if (s > alpha && r) s = -Search(next, -alpha - 1, -alpha, ply + 1, false);
                if (s > alpha && s < beta) s = -Search(next, -beta, -alpha, ply + 1, true);
            }
            PopKey();
            pos.Unmake(m, u);
            if (stopped) return 0;
            if (s > best) {
                best = s;
                bestMove = m;
                if (s > alpha) {
                    alpha = s;
                    UpdatePv(ply, m);
                    if (s >= beta) {
                        RewardCutoff(m, ply, depth);
                        break;
                    }
                }
            }
        }
        const Bound bound = best >= beta     ? Bound::Lower
                            : best > alphaIn ? Bound::Exact
                                             : Bound::Upper;
        if (storing) table.Store(pos.Key(), ToTable(best, ply), bestMove, depth, bound);
        return best;
    }

    // One iteration over the root's moves from `first` on, the best of the last one first: the
    // moves before `first` are the better lines already searched. Returns the score of the best
    // move fully searched; `bestIndex` is left on it. Within a window [alpha, beta] it returns
    // alpha, with `bestIndex` untouched, when no move beats alpha, and stops at the first move
    // that reaches beta.
    int SearchRoot(MoveBuffer& root, int first, int depth, int* bestIndex, int alpha = -Infinity,
                   int beta = Infinity) {
        pvLength[0] = 0;
        for (int i = first; i < root.count; ++i) {
            const Move m = root.moves[i];
            lineMove[0] = MoveIndex(m);
            Undo u;
            pos.Make(m, u);
            PushKey(u.Irreversible());
            int s;
            if (i == first) {
                s = -Search(depth - 1, -beta, -alpha, 1, true);
            } else {
                s = -Search(depth - 1, -alpha - 1, -alpha, 1, false);
                if (s > alpha && !stopped) s = -Search(depth - 1, -beta, -alpha, 1, true);
            }
            PopKey();
            pos.Unmake(m, u);
            if (stopped) break;
            if (s > alpha) {
                alpha = s;
                *bestIndex = i;
                UpdatePv(0, m);
                if (s >= beta) break;
            }
        }
        return alpha;
    }

    // One iteration from root move `first` on, in a window about `guess` when `aspire` (from
    // AspirationDepth on, and not about a proven score), widened on the side it fails; else
    // the full window. The best move found goes to `first`, and `moved` is set when one was.
    int SearchAspired(MoveBuffer& list, int first, int depth, bool aspire, int guess, bool* moved) {
        aspire = aspire && pruning && depth >= AspirationDepth && std::abs(guess) < MateBound;
        int delta = AspirationWidth(variant);
        int alpha = aspire ? guess - delta : -Infinity;
        int beta = aspire ? guess + delta : Infinity;
        for (;;) {
            int bestIndex = -1;
            const int score = SearchRoot(list, first, depth, &bestIndex, alpha, beta);
            // A move that beat the others in an unfinished iteration is still the better one,
            // as is one that failed high.
            if (bestIndex >= 0) {
                std::rotate(list.moves + first, list.moves + bestIndex, list.moves + bestIndex + 1);
                *moved = true;
            }
            if (stopped || (score > alpha && score < beta)) return score;
            delta *= 2;
            if (score <= alpha)
                alpha = std::max(alpha - delta, -Infinity);
            else
                beta = std::min(beta + delta, Infinity);
            if (delta >= AspirationGiveUp * AspirationWidth(variant)) {
                alpha = -Infinity;
                beta = Infinity;
            }
        }
    }

    // Sets up the root and the keys of the game before it; fills `root` with its moves.
    void Prepare(const Board& board, int side, const std::vector<Board>& history,
                 MoveBuffer& root) {
        pos = Position(board, side);
        nodes = 0;
        stopped = false;
        std::memset(killers, 0, sizeof killers);
        std::memset(this->history, 0, sizeof this->history);
        std::memset(counters, 0, sizeof counters);
        keys.clear();
        floors.clear();
        keys.reserve(history.size() + MaxPly + 2);
        floors.reserve(history.size() + MaxPly + 2);
        // The game's positions alternate sides, the last one with the opponent to move.
        const int n = static_cast<int>(history.size());
        for (int i = 0; i < n; ++i) {
            const int mover = (n - 1 - i) % 2 == 0 ? OpponentOf(side) : side;
            keys.push_back(Position(history[i], mover).Key());
            floors.push_back(i > 0 && !Irreversible(history[i - 1], history[i]) ? floors.back()
                                                                                : i);
        }
        keys.push_back(pos.Key());
        floors.push_back(n > 0 && !Irreversible(history.back(), board) ? floors.back() : n);
        rootIndex = n;
        pos.Generate(root);
        RestrictRoot(root);
    }

    PackedMove Run(const Board& board, int side, const std::vector<Board>& history,
                   const std::function<void(const Info&)>& onInfo) {
        MoveBuffer root;
        Prepare(board, side, history, root);
        if (root.count == 0) return NoMove;
        if (tablePieces > 0)
            if (const std::optional<Move> known = TableMove(root, onInfo)) return ToPacked(*known);
        // Under a clock a lone move is played after the first iteration.
        if (root.count == 1) time.OneMove();
        // A lone move needs no search to be played; it gets one only when someone asks what
        // the position is worth.
        if (root.count == 1 && !onInfo) return ToPacked(root.moves[0]);
        if (root.count > 1 && !proofThread) {
            if (const std::optional<PackedMove> won = ProvenMove(board, side, root, onInfo))
                return *won;
            DropProvenLosses(board, side, root);
        }
        bool lossesApplied = false;

        const int lines = std::clamp(limits.multiPv, 1, std::min(MaxLines, root.count));
        Move best = root.moves[0];
        Move others[MaxLines]{}; // lines 2.. of the last iteration, searched first in the next
        const int maxDepth = limits.depth > 0 ? std::min(limits.depth, MaxPly - 1) : MaxPly - 1;
        int lastScore = 0; // the first line's score in the last iteration
        for (int depth = 1; depth <= maxDepth; ++depth) {
            Info found[MaxLines];
            bool proven = true;
            for (int k = 0; k < lines && !stopped; ++k) {
                // Line k is the best of the moves not in lines 1..k-1, with a full window. The
                // root's list keeps the order a search for one line gives it; the later lines
                // work on a copy with the lines found so far in front.
                MoveBuffer& list = k == 0 ? root : rest;
                if (k == 1) {
                    rest = root;
                    for (int j = 1; j < lines; ++j)
                        if (Move* at =
                                std::find(rest.moves + j, rest.moves + rest.count, others[j]);
                            at != rest.moves + rest.count)
                            std::rotate(rest.moves + j, at, at + 1);
                    std::memcpy(savedKillers, killers, sizeof killers);
                    std::memcpy(savedHistory, this->history, sizeof savedHistory);
                    std::memcpy(savedCounters, counters, sizeof counters);
                    storing = false;
                }
                // The first line searches a window about the last iteration's score; the
                // later lines the full window.
                bool moved = false;
                const int score = SearchAspired(list, k, depth, k == 0, lastScore, &moved);
                if (moved) {
                    if (k == 0)
                        best = root.moves[0];
                    else
                        others[k] = list.moves[k];
                }
                if (k == 0) lastScore = score;
                if (stopped) break;
                found[k] = MakeInfo(depth, score, k + 1);
                proven = proven && std::abs(score) >= MateBound &&
                         depth > MateScore - std::abs(score) + 1;
            }
            if (!storing) {
                std::memcpy(killers, savedKillers, sizeof killers);
                std::memcpy(this->history, savedHistory, sizeof savedHistory);
                std::memcpy(counters, savedCounters, sizeof counters);
                storing = true;
            }
            if (stopped) break;
            completedDepth.store(depth, std::memory_order_relaxed);
            if (onInfo)
                for (int k = 0; k < lines; ++k)
                    onInfo(found[k]);
            time.Iteration(best, found[0].score, ForcedPlies(found[0].pv));
            if (!lossesApplied && lossesReady.load(std::memory_order_acquire)) {
                lossesApplied = true;
                if (DropLossesFound(root)) best = root.moves[0];
            }
            // An iteration costs a few times the one before: start one only with time for it.
            if (!time.StartNext()) break;
            // A proven result does not change with more depth.
            if (proven) break;
        }
        if (proofThread && !lossesApplied && lossesReady.load(std::memory_order_acquire) &&
            DropLossesFound(root))
            best = root.moves[0];
        return ToPacked(best);
    }

    // Leaves out of the root, in its order, the moves `lost` (of their index) says are proven
    // lost, unless all of them are: they lose whatever the search makes of them. True when the
    // first went.
    static bool LeaveOutLosses(MoveBuffer& root, const std::function<bool(int)>& lost) {
        bool gone[MaxMoves];
        int kept = 0;
        for (int i = 0; i < root.count; ++i)
            kept += !(gone[i] = lost(i));
        if (kept == 0 || kept == root.count) return false;
        const bool firstGone = gone[0];
        kept = 0;
        for (int i = 0; i < root.count; ++i)
            if (!gone[i]) root.moves[kept++] = root.moves[i];
        root.count = kept;
        return firstGone;
    }

    // The moves the proof thread found lost leave the root; true when the best (the first) did.
    bool DropLossesFound(MoveBuffer& root) {
        return LeaveOutLosses(root, [&](int i) {
            const auto at =
                std::find(proofMoves.begin(), proofMoves.end(), ToPacked(root.moves[i]));
            return at != proofMoves.end() && provenLost[at - proofMoves.begin()];
        });
    }

    solver::Solver& Prover() {
        if (!prover) prover = std::make_unique<solver::Solver>(ProofTableMegabytes);
        return *prover;
    }
    // Each root move's share of the positions a check of `moves` root moves in `ms` may visit.
    static std::uint64_t NodesEach(int ms, std::size_t moves) {
        return std::max<std::uint64_t>(ms * ProofNodesPerMs / moves, ProofLeastNodes);
    }

    // The proof thread: a win for the side to move in a quarter of the time, which ends the
    // search; failing that, the opponent's wins after each root move up to half the time.
    void RunProofs(const Board& board, int side) {
        // The thread keeps its own time: the search's clock is the search's alone.
        const auto began = std::chrono::steady_clock::now();
        const int share = std::max(1, limits.milliseconds / ProofThreadShareDivisor);
        const int half = std::max(1, share / 2);
        std::optional<RootProof> won = ProveRootWin(Prover(), board, side, variant, half,
                                                    half * ProofNodesPerMs, &proofStop, stopFlag);
        if (won && std::find(proofMoves.begin(), proofMoves.end(), won->line.front()) !=
                       proofMoves.end()) {
            parallelWin = std::move(won);
            stop.store(true, std::memory_order_relaxed);
            return;
        }
        const int left =
            share - static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - began)
                                         .count());
        if (left <= 0 || proofMoves.empty()) return;
        provenLost = ProvenLosses(Prover(), board, side, variant, proofMoves, left,
                                  NodesEach(left, proofMoves.size()), &proofStop, stopFlag);
        lossesReady.store(true, std::memory_order_release);
    }

    // Proofs only before a search bounded by time alone, for one line over the whole root:
    // the others must stay repeatable, or show every move.
    bool MayProve() const {
        return proving && pruning && limits.milliseconds > 0 && limits.depth == 0 &&
               limits.nodes == 0 && limits.multiPv <= 1 && rootMoves.empty();
    }
    // Each of the two proof searches' share of the time.
    int ProofMilliseconds() const { return std::max(1, limits.milliseconds / ProofShareDivisor); }

    // The first move of a forced win that the proof search finds in its share of the time,
    // reported as a proven line; nullopt when it finds none or may not look.
    std::optional<PackedMove> ProvenMove(const Board& board, int side, const MoveBuffer& root,
                                         const std::function<void(const Info&)>& onInfo) {
        if (!MayProve()) return std::nullopt;
        const int ms = ProofMilliseconds();
        const std::optional<RootProof> proof =
            ProveRootWin(Prover(), board, side, variant, ms, ms * ProofNodesPerMs, &stop, stopFlag);
        if (!proof) return std::nullopt;
        const Move first = FromPacked(proof->line.front());
        if (std::find(root.moves, root.moves + root.count, first) == root.moves + root.count)
            return std::nullopt;
        if (onInfo) onInfo(ProofInfo(*proof));
        return proof->line.front();
    }

    // A proven win reported as the search's lines are: its length, the moves to the win, the line.
    Info ProofInfo(const RootProof& proof) const {
        Info info;
        info.depth = static_cast<int>(proof.line.size());
        info.mateIn = proof.movesToWin;
        info.score = MateScore - static_cast<int>(proof.line.size());
        info.nodes = nodes + proof.nodes;
        info.milliseconds = Elapsed();
        info.pv = proof.line;
        return info;
    }

    // Leaves out of the root the moves after which the proof search finds a forced win for
    // the opponent, unless every move is such.
    void DropProvenLosses(const Board& board, int side, MoveBuffer& root) {
        if (!MayProve() || !prover || stopped) return;
        const int ms = ProofMilliseconds();
        std::vector<PackedMove> moves;
        for (int i = 0; i < root.count; ++i)
            moves.push_back(ToPacked(root.moves[i]));
        const std::vector<bool> lost = ProvenLosses(Prover(), board, side, variant, moves, ms,
                                                    NodesEach(ms, moves.size()), &stop, stopFlag);
        LeaveOutLosses(root, [&](int i) { return lost[i]; });
    }

    // The tables' move at the root, reported as the search's lines would be; nullopt when the
    // root is not in the tables.
    std::optional<Move> TableMove(const MoveBuffer& root,
                                  const std::function<void(const Info&)>& onInfo) {
        const std::vector<TableLine> lines = TableLines(*tables, pos, variant, tablePieces, root);
        if (lines.empty()) return std::nullopt;
        if (onInfo)
            for (int k = 0; k < std::clamp(limits.multiPv, 1, std::min(MaxLines, root.count));
                 ++k) {
                Info info;
                info.depth = 1;
                info.mateIn = MovesToWin(lines[k].score);
                info.score =
                    info.mateIn != 0 ? lines[k].score : ReportedScore(lines[k].score, variant);
                info.nodes = nodes;
                info.milliseconds = Elapsed();
                info.multipv = k + 1;
                for (Move m : lines[k].line)
                    info.pv.push_back(ToPacked(m));
                onInfo(info);
            }
        return lines.front().line.front();
    }

    // Keeps the root's moves that the limits allow, in their order; all when none of them is legal.
    void RestrictRoot(MoveBuffer& root) const {
        if (rootMoves.empty()) return;
        int kept = 0;
        for (int i = 0; i < root.count; ++i)
            if (std::find(rootMoves.begin(), rootMoves.end(), ToPacked(root.moves[i])) !=
                rootMoves.end())
                root.moves[kept++] = root.moves[i];
        if (kept > 0) root.count = kept;
    }

    Info MakeInfo(int depth, int score, int line) const {
        Info info;
        info.depth = depth;
        info.mateIn = MovesToWin(score);
        // A proven result keeps its own value; the rest is told 10 a pawn.
        info.score = info.mateIn != 0 ? score : ReportedScore(score, variant);
        info.nodes = nodes;
        for (const auto& helper : helpers)
            info.nodes += helper->publishedNodes.load(std::memory_order_relaxed);
        info.milliseconds = Elapsed();
        info.multipv = line;
        for (int j = 0; j < pvLength[0]; ++j)
            info.pv.push_back(ToPacked(pv[0][j]));
        return info;
    }

    // ---- Threads and time: the driver's side of several threads and of the clock ----

    // How many plies after the root's best move the side to move has but one move, along the
    // principal variation: a forced line needs less thought now.
    int ForcedPlies(const std::vector<PackedMove>& line) {
        const int length = std::min(static_cast<int>(line.size()), ForcedLookAhead + 1);
        Move moves[ForcedLookAhead + 1];
        Undo undo[ForcedLookAhead + 1];
        int made = 0, forced = 0;
        while (made < length) {
            moves[made] = FromPacked(line[made]);
            pos.Make(moves[made], undo[made]);
            ++made;
            if (pos.Winner(variant)) break;
            MoveBuffer replies;
            pos.Generate(replies);
            if (replies.count != 1) break;
            ++forced;
        }
        while (made > 0) {
            --made;
            pos.Unmake(moves[made], undo[made]);
        }
        return forced;
    }

    // A helper thread (Lazy SMP): the same root, deeper and deeper until the first thread stops
    // it, sharing nothing with it but the table. Each helper skips depths of its own, so that
    // they do not all search the same tree at the same moment, and every depth the first
    // thread has finished: a helper behind it only finds what the table already holds. Like
    // the first thread it searches a window about its last score.
    void RunHelper(const Board& board, int side, const std::vector<Board>& history) {
        static constexpr int SkipSize[] = {1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                           3, 3, 4, 4, 4, 4, 4, 4, 4, 4};
        static constexpr int SkipPhase[] = {0, 1, 0, 1, 2, 3, 0, 1, 2, 3,
                                            4, 5, 0, 1, 2, 3, 4, 5, 6, 7};
        const int pattern = (helperIndex - 1) % 20;
        MoveBuffer root;
        Prepare(board, side, history, root);
        const int maxDepth = limits.depth > 0 ? std::min(limits.depth, MaxPly - 1) : MaxPly - 1;
        int lastScore = 0;
        for (int depth = 1; depth <= maxDepth && root.count > 0; ++depth) {
            if ((depth + SkipPhase[pattern]) / SkipSize[pattern] % 2 != 0) continue;
            if (leaderDepth && depth <= leaderDepth->load(std::memory_order_relaxed)) continue;
            bool moved = false;
            iterationDepth = depth;
            const int score = SearchAspired(root, 0, depth, true, lastScore, &moved);
            if (overtaken) {
                stopped = overtaken = false;
                continue;
            }
            if (stopped) break;
            lastScore = score;
            if (std::abs(score) >= MateBound && depth > MateScore - std::abs(score) + 1) break;
        }
        publishedNodes.store(nodes, std::memory_order_relaxed);
    }

    // The first thread's search with its helpers beside it, each on a thread of its own; the
    // helpers stop when it is done.
    PackedMove RunThreads(const Board& board, int side, const std::vector<Board>& history,
                          const std::function<void(const Info&)>& onInfo) {
        std::vector<std::thread> running;
        proofThread = !helpers.empty() && MayProve();
        proofStop.store(false, std::memory_order_relaxed);
        lossesReady.store(false, std::memory_order_relaxed);
        parallelWin.reset();
        provenLost.clear();
        proofMoves.clear();
        completedDepth.store(0, std::memory_order_relaxed);
        for (auto& helper : helpers) {
            Impl& h = *helper;
            h.stop.store(false, std::memory_order_relaxed);
            // Before the thread starts: the first thread's report must not count a search before.
            h.publishedNodes.store(0, std::memory_order_relaxed);
            h.variant = variant;
            h.pruning = pruning;
            h.rootMoves = rootMoves;
            h.tables = tables;
            h.tablePieces = tablePieces;
            h.limits = Limits{.depth = limits.depth};
            h.time.Start(clock, 0, 0);
            h.leaderDepth = &completedDepth;
        }
        // The proof thread takes the place of the last helper, and becomes that helper once
        // its share of the time is spent.
        const std::size_t helperCount = helpers.size() - (proofThread ? 1 : 0);
        for (std::size_t i = 0; i < helperCount; ++i) {
            Impl& h = *helpers[i];
            running.emplace_back(
                [&h, &board, side, &history] { h.RunHelper(board, side, history); });
        }
        std::thread proofs;
        if (proofThread) {
            MoveBuffer root;
            Position(board, side).Generate(root);
            for (int i = 0; i < root.count; ++i)
                proofMoves.push_back(ToPacked(root.moves[i]));
            if (root.count > 1)
                proofs = std::thread([this, &board, side, &history] {
                    RunProofs(board, side);
                    if (!parallelWin && !proofStop.load(std::memory_order_relaxed))
                        helpers.back()->RunHelper(board, side, history);
                });
        }
        PackedMove move = Run(board, side, history, onInfo);
        for (auto& helper : helpers)
            helper->stop.store(true, std::memory_order_relaxed);
        proofStop.store(true, std::memory_order_relaxed);
        for (std::thread& t : running)
            t.join();
        if (proofs.joinable()) proofs.join();
        if (parallelWin) {
            move = parallelWin->line.front();
            if (onInfo) onInfo(ProofInfo(*parallelWin));
        }
        proofThread = false;
        return move;
    }
};

Searcher::Searcher(std::size_t hashMegabytes) : impl_(std::make_unique<Impl>(hashMegabytes)) {}
Searcher::~Searcher() = default;

void Searcher::SetHashSize(std::size_t megabytes) { impl_->table.Resize(megabytes); }
void Searcher::Clear() { impl_->table.Clear(); }
void Searcher::SetPruning(bool on) { impl_->pruning = on; }
void Searcher::SetProofSearch(bool on) { impl_->proving = on; }
void Searcher::SetTables(std::shared_ptr<const tables::TableSet> tables) {
    impl_->tables = std::move(tables);
}
void Searcher::SetRootMoves(std::vector<PackedMove> moves) { impl_->rootMoves = std::move(moves); }
void Searcher::SetStopFlag(const std::atomic<bool>* flag) { impl_->stopFlag = flag; }

void Searcher::SetThreads(int count) {
    Impl& s = *impl_;
    const std::size_t helpers = static_cast<std::size_t>(std::clamp(count, 1, MaxThreads) - 1);
    s.helpers.resize(std::min(helpers, s.helpers.size()));
    while (s.helpers.size() < helpers) {
        s.helpers.push_back(std::make_unique<Impl>(s.table));
        s.helpers.back()->helperIndex = static_cast<int>(s.helpers.size());
    }
}

int Searcher::Threads() const { return static_cast<int>(impl_->helpers.size()) + 1; }

void Searcher::SetClock(std::function<std::int64_t()> nowMs) {
    impl_->clock = nowMs ? std::move(nowMs) : SteadyMilliseconds();
}
void Searcher::Stop() { impl_->stop.store(true, std::memory_order_relaxed); }

PackedMove Searcher::Search(const Board& board, int side, int variant, const Limits& limits,
                            const std::vector<Board>& history,
                            const std::function<void(const Info&)>& onInfo) {
    Impl& s = *impl_;
    s.stop.store(false, std::memory_order_relaxed);
    s.time.Start(s.clock, limits.softMilliseconds, limits.milliseconds);
    s.limits = limits;
    s.variant = variant;
    // A search bounded by nodes or depth starts from an empty table, so that the same limits
    // always give the same move; one bounded by the clock keeps what it learnt.
    if (!limits.milliseconds && !limits.keepTable) s.table.Clear();
    // A win under one rules is no win under the other: the keys do not tell them apart.
    if (variant != s.tableVariant) s.table.Clear();
    s.tableVariant = variant;
    s.tablePieces = s.tables ? s.tables->MaxPieces(variant) : 0;
    s.table.NewSearch();
    return s.RunThreads(board, side, history, onInfo);
}

} // namespace expert
