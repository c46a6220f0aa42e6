// The search's sort of a node's moves by pre-score, and the order it leaves equal scores in.
#pragma once

#include <cassert>
#include <cstdint>
#include <utility>

namespace fast {

/// Sorts scores[lo..hi] into non-increasing order, exchanging moves alongside: the quicksort
/// whose exact exchanges decide the order of equal scores, and with it the computer's choice
/// among equal moves.
template <class Move> void SortByScore(int* scores, Move* moves, int lo, int hi) {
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

/// Longest list whose equal-score order is kept in a table: no board with at most 16 pieces
/// a side has more moves.
constexpr int MaxTabulatedLength = 16 * 27;

namespace detail {
constexpr int OrderTableSize = MaxTabulatedLength * (MaxTabulatedLength + 1) / 2;
/// Row n of the table starts at (n - 1) * n / 2; a row is made on first use, since making
/// all of them would cost a first search milliseconds.
extern std::uint16_t gEqualScoreOrder[OrderTableSize];
extern bool gEqualScoreOrderMade[MaxTabulatedLength + 1];
void MakeEqualScoreOrder(int n);
} // namespace detail

/// When all n scores are equal, the sort's comparisons and so its exchanges depend on n
/// alone: entry k of the sorted list is entry EqualScoreOrder(n)[k] of the unsorted one.
/// For 1 <= n <= MaxTabulatedLength; each row is made once, by running the sort itself.
inline const std::uint16_t* EqualScoreOrder(int n) {
    assert(n >= 1 && n <= MaxTabulatedLength);
    if (!detail::gEqualScoreOrderMade[n]) detail::MakeEqualScoreOrder(n);
    return detail::gEqualScoreOrder + (n - 1) * n / 2;
}

} // namespace fast
