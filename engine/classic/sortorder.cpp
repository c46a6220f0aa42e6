/*
 * Sorts the identity permutation under all-zero scores, so a finished row records where the sort
 * moves equal entries.
 */
#include "engine/classic/sortorder.h"

#include <cassert>

namespace fast::detail {

std::uint16_t gEqualScoreOrder[OrderTableSize];
bool gEqualScoreOrderMade[MaxTabulatedLength + 1];

void MakeEqualScoreOrder(int n) {
    assert(n >= 1 && n <= MaxTabulatedLength);
    // Shorter rows fill the entries before it: row 3 starts at 1 + 2 = 3.
    std::uint16_t* row = gEqualScoreOrder + (n - 1) * n / 2;
    int scores[MaxTabulatedLength] = {};
    for (int k = 0; k < n; ++k)
        row[k] = static_cast<std::uint16_t>(k);
    SortByScore(scores, row, 0, n - 1);
    // Marked last, since EqualScoreOrder returns a marked row as it stands.
    gEqualScoreOrderMade[n] = true;
}

} // namespace fast::detail
