#include "engine/sortorder.h"

#include <cassert>

namespace fast {

namespace {

constexpr int TableSize = MaxTabulatedLength * (MaxTabulatedLength + 1) / 2;

struct EqualScoreOrders {
    std::uint16_t order[TableSize];
    EqualScoreOrders() {
        int scores[MaxTabulatedLength] = {};
        for (int n = 1; n <= MaxTabulatedLength; ++n) {
            std::uint16_t* row = order + Offset(n);
            for (int k = 0; k < n; ++k) row[k] = static_cast<std::uint16_t>(k);
            SortByScore(scores, row, 0, n - 1);
        }
    }
    static int Offset(int n) { return (n - 1) * n / 2; }
};

} // namespace

const std::uint16_t* EqualScoreOrder(int n) {
    assert(n >= 1 && n <= MaxTabulatedLength);
    static const EqualScoreOrders table; // ~190 KB, made on first use, not on the heap
    return table.order + EqualScoreOrders::Offset(n);
}

} // namespace fast
