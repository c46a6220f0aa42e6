#include "engine/sortorder.h"

#include <cassert>

namespace fast {

namespace {

constexpr int TableSize = MaxTabulatedLength * (MaxTabulatedLength + 1) / 2;
constexpr int Offset(int n) { return (n - 1) * n / 2; }

// Rows are made on first use: making all of them would cost a first search milliseconds.
std::uint16_t gOrder[TableSize];
bool gMade[MaxTabulatedLength + 1];

} // namespace

const std::uint16_t* EqualScoreOrder(int n) {
    assert(n >= 1 && n <= MaxTabulatedLength);
    std::uint16_t* row = gOrder + Offset(n);
    if (!gMade[n]) {
        int scores[MaxTabulatedLength] = {};
        for (int k = 0; k < n; ++k) row[k] = static_cast<std::uint16_t>(k);
        SortByScore(scores, row, 0, n - 1);
        gMade[n] = true;
    }
    return row;
}

} // namespace fast
