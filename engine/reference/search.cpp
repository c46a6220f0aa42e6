#include "engine/reference/search.h"

#include <utility>

namespace reference {

namespace {

std::uint64_t gSearchNodes = 0;

// Makes a move and remembers the two cells it changes; the destructor puts them back,
// which also undoes a promotion.
class ScopedMove {
  public:
    ScopedMove(Board* b, PackedMove m)
        : b_(b), ff_(MoveFromFile(m)), fr_(MoveFromRank(m)), tf_(MoveToFile(m)), tr_(MoveToRank(m)),
          from_(b->cell[ff_][fr_]), to_(b->cell[tf_][tr_]) {
        reference::ApplyMove(b, m);
    }
    ~ScopedMove() {
        b_->cell[ff_][fr_] = from_;
        b_->cell[tf_][tr_] = to_;
    }
    ScopedMove(const ScopedMove&) = delete;
    ScopedMove& operator=(const ScopedMove&) = delete;

  private:
    Board* b_;
    int ff_, fr_, tf_, tr_;
    PieceCode from_, to_;
};

} // namespace

std::uint64_t SearchNodeCount() { return gSearchNodes; }
void ResetSearchNodeCount() { gSearchNodes = 0; }

void SortByScore(int* scores, PackedMove* moves, int lo, int hi) {
    if (hi < lo) return; // nothing to sort, and no pivot to read
    for (;;) {
        int i = lo, j = hi;
        const int pivot = scores[(lo + hi) / 2];
        while (j >= i) {
            while (scores[i] > pivot)
                ++i;
            while (scores[j] < pivot)
                --j;
            if (j < i) break;
            std::swap(scores[i], scores[j]);
            std::swap(moves[i], moves[j]);
            ++i;
            --j;
        }
        if (lo < j) SortByScore(scores, moves, lo, j);
        if (i >= hi) return;
        lo = i; // the right-hand range by iteration, with the same hi
    }
}

int SearchMove(Board* board, int maximising, int side, int depth, int bound, int root) {
    ++gSearchNodes;
    if (root) ResetPieceValues();
    const int opponent = side == Side1 ? Side2 : Side1;
    int best = maximising ? -RootBound : RootBound;

    MoveList moves;
    int scores[MoveListCapacity];
    const int last = GenerateMoves(board, moves, side);
    if (root && last == 0) return moves[0];

    // Pre-scores, from the point of view of the side to move at this node.
    for (int k = 0; k <= last; ++k) {
        ScopedMove made(board, moves[k]);
        DetectGameEnd(board, GetRulesVariant());
        const int winner = GetWinner();
        if (winner != 0)
            scores[k] = winner == side ? GameEndScore : -GameEndScore;
        else
            scores[k] = Evaluate(board, side);
    }

    SortByScore(scores, moves, 0, last);

    const int rootSide = maximising ? side : opponent;
    for (int k = 0; k <= last; ++k) {
        const int s = scores[k];
        if (s == GameEndScore || s == -GameEndScore) {
            // Not searched, and kept out of the running best and the cut-offs.
            if (!maximising) scores[k] = -s;
            continue;
        }
        int t;
        {
            ScopedMove made(board, moves[k]);
            t = depth != 0 ? SearchMove(board, !maximising, opponent, depth - 1, best, 0)
                           : Evaluate(board, rootSide);
        }
        scores[k] = t;
        if (depth == 0) continue; // the last ply is never cut off
        if (maximising) {
            if (t > best) best = t;
            if (best >= bound) return root ? moves[k] : best + 1;
        } else {
            if (t < best) best = t;
            if (best <= bound) return root ? moves[k] : best - 1;
        }
    }

    // A side that cannot move has won, so the value favours it.
    if (last < 0) return root ? NoMove : (maximising ? NoMoveScore : -NoMoveScore);

    PackedMove candidate = moves[last];
    int value = maximising ? -ChoiceStart : ChoiceStart;
    for (int k = 0; k <= last; ++k) {
        if (maximising ? scores[k] > value : scores[k] < value) {
            value = scores[k];
            candidate = moves[k];
        }
    }
    return root ? candidate : value;
}

} // namespace reference
