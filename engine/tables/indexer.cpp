/*
 * Turns the squares of a material's pieces into a table index and back. The constructor derives
 * the allowed symmetries, the groups of equal pieces and the first piece's slots from the
 * material, and nothing changes them later. Encoding picks one image of the position and reads its
 * squares as digits of mixed radix. Decoding peels those digits off again and accepts the squares
 * only if they are their own canonical image.
 */
#include "engine/tables/indexer.h"

#include <algorithm>

#include "engine/rules/board.h"

namespace tables {

namespace {

// The board's eight symmetries, the first two keeping ranks (all that pawns allow).
struct Symmetries {
    int map[8][64];
    constexpr Symmetries() : map{} {
        for (int sq = 0; sq < 64; ++sq) {
            const int f = sq / 8, r = sq % 8;
            const int images[8][2] = {{f, r},         {7 - f, r},     {f, 7 - r}, {7 - f, 7 - r},
                                      {r, f},         {7 - r, f},     {r, 7 - f}, {7 - r, 7 - f}};
            for (int g = 0; g < 8; ++g)
                map[g][sq] = images[g][0] * 8 + images[g][1];
        }
    }
};
constexpr Symmetries Sym{};

// Without ranks 0 and 7 each file has six slots: square 9 (file 1, rank 1) gets slot 6, and
// PawnSquare(6) gives 9 back.
constexpr int PawnSlot(int sq) { return sq / 8 * 6 + sq % 8 - 1; }
constexpr int PawnSquare(int slot) { return slot / 6 * 8 + slot % 6 + 1; }

} // namespace

Indexer::Indexer(const Material& m) : count_(m.Count()), pawns_(m.HasPawns()) {
    symmetries_ = pawns_ ? 2 : 8;
    for (int i = 0; i < count_; ++i) {
        isPawn_[i] = KindOf(m.codes[i]) == Pawn;
        // Equal codes are neighbours in a Material, so looking one back is enough: KRRvK, held as
        // 16, 24, 24, 26, gets groups 0, 1, 1, 3.
        group_[i] = i > 0 && m.codes[i] == m.codes[i - 1] ? group_[i - 1] : i;
    }
    // The first piece stands on the squares that come first among their images.
    for (int sq = 0; sq < 64; ++sq) {
        leadSlot_[sq] = -1;
        if (isPawn_[0] && (sq % 8 == 0 || sq % 8 == 7)) continue;
        bool first = true;
        for (int g = 1; g < symmetries_; ++g)
            first = first && Sym.map[g][sq] >= sq;
        if (first) {
            leadSquare_[leadCount_] = sq;
            leadSlot_[sq] = leadCount_++;
        }
    }
    // KQvK has 10 * 64 * 64 = 40960 indices, KPvK 24 * 64 * 64 = 98304.
    size_ = static_cast<std::uint64_t>(leadCount_);
    for (int i = 1; i < count_; ++i)
        size_ *= isPawn_[i] ? 48 : 64;
}

void Indexer::Canonical(const int* squares, int* out) const {
    int image[MaxTablePieces];
    bool have = false;
    for (int g = 0; g < symmetries_; ++g) {
        for (int i = 0; i < count_; ++i)
            image[i] = Sym.map[g][squares[i]];
        // Sorting has to follow the mapping, since a symmetry can reverse the order of two equal
        // pieces.
        for (int i = 0; i < count_;) {
            int j = i + 1;
            while (j < count_ && group_[j] == i)
                ++j;
            // Insertion sort: a group holds a few pieces at most.
            for (int a = i + 1; a < j; ++a)
                for (int b = a; b > i && image[b] < image[b - 1]; --b)
                    std::swap(image[b], image[b - 1]);
            i = j;
        }
        if (!have || std::lexicographical_compare(image, image + count_, out, out + count_)) {
            std::copy(image, image + count_, out);
            have = true;
        }
    }
}

std::uint64_t Indexer::IndexOf(const int* canonical) const {
    // The smallest image starts with a square that none of its own images undercuts, so its slot
    // is not -1.
    std::uint64_t index = static_cast<std::uint64_t>(leadSlot_[canonical[0]]);
    for (int i = 1; i < count_; ++i)
        index = isPawn_[i] ? index * 48 + PawnSlot(canonical[i]) : index * 64 + canonical[i];
    return index;
}

std::uint64_t Indexer::Encode(const int* squares) const {
    int canonical[MaxTablePieces];
    Canonical(squares, canonical);
    return IndexOf(canonical);
}

bool Indexer::Decode(std::uint64_t index, int* squares) const {
    if (index >= size_) return false;
    for (int i = count_ - 1; i >= 1; --i) {
        const int radix = isPawn_[i] ? 48 : 64;
        const int slot = static_cast<int>(index % radix);
        index /= radix;
        squares[i] = isPawn_[i] ? PawnSquare(slot) : slot;
    }
    squares[0] = leadSquare_[index];
    for (int i = 0; i < count_; ++i)
        for (int j = i + 1; j < count_; ++j)
            if (squares[i] == squares[j] || (group_[j] == group_[i] && squares[j] < squares[i]))
                return false;
    // The first square alone does not settle the image: for two kings on 0 and 8, the diagonal
    // mirror gives 0 and 1, which comes first, so index 8 is unused.
    int canonical[MaxTablePieces];
    Canonical(squares, canonical);
    return std::equal(squares, squares + count_, canonical);
}

} // namespace tables
