/*
 * Builds, names, compares and lists materials as sorted lists of piece codes. MaterialOf sets the
 * one order that the other functions and the index rely on, so parsing, flipping and listing all
 * end in it. Names and the canonical choice work instead on each side's kinds, sorted from the
 * king down. Listing runs through the multisets of codes and keeps those that are both playable
 * and canonical.
 */
#include "engine/tables/material.h"

#include <algorithm>

#include "engine/rules/board.h"

namespace tables {

namespace {

// The space in front makes a letter's position equal its kind, from P at 1 to K at 6.
constexpr char KindLetters[] = " PNBRQK";

// The tables' order of codes: pawns first (they restrict the symmetries), then side, then kind.
int OrderOf(int code) { return (KindOf(code) == Pawn ? 0 : 100) + code; }

// A side's kinds from the strongest (king) down, for names and for the canonical choice.
std::vector<int> KindsOf(const Material& m, int side) {
    std::vector<int> kinds;
    for (int code : m.codes)
        if (SideOf(code) == side) kinds.push_back(KindOf(code));
    std::sort(kinds.rbegin(), kinds.rend());
    return kinds;
}

} // namespace

bool Material::HasPawns() const {
    return std::any_of(codes.begin(), codes.end(), [](int c) { return KindOf(c) == Pawn; });
}

std::string Material::Name() const {
    std::string name;
    for (int side : {Side2, Side1}) {
        if (side == Side1) name += 'v';
        for (int kind : KindsOf(*this, side))
            name += KindLetters[kind];
    }
    return name;
}

std::uint64_t Material::Key() const {
    // Sorting a copy by plain code frees the key from the tables' order. Less 10, codes run from 1
    // to 16 and fit five bits; KvK (16, 26) gives 6 and 16, so (6 * 32 + 16) * 8 + 2 = 1666.
    std::vector<int> sorted = codes;
    std::sort(sorted.begin(), sorted.end());
    std::uint64_t key = 0;
    for (int code : sorted)
        key = key << 5 | static_cast<std::uint64_t>(code - 10);
    return key << 3 | static_cast<std::uint64_t>(sorted.size());
}

Material MaterialOf(std::vector<int> codes) {
    std::sort(codes.begin(), codes.end(),
              [](int a, int b) { return OrderOf(a) < OrderOf(b); });
    return Material{std::move(codes)};
}

std::optional<Material> ParseMaterial(std::string_view name) {
    std::vector<int> codes;
    int side = Side2;
    for (char c : name) {
        if (c == 'v' && side == Side2) {
            side = Side1;
            continue;
        }
        // A second 'v' ends up here and is refused as no kind letter; the search skips the leading
        // space, so a blank is refused too.
        const char* at = std::find(KindLetters + 1, KindLetters + 7, c);
        if (at == KindLetters + 7) return std::nullopt;
        codes.push_back(side * 10 + static_cast<int>(at - KindLetters));
    }
    if (side != Side1 || codes.size() > static_cast<std::size_t>(MaxTablePieces))
        return std::nullopt;
    return MaterialOf(std::move(codes));
}

Material Flipped(const Material& m) {
    std::vector<int> codes;
    for (int code : m.codes)
        codes.push_back(OpponentOf(SideOf(code)) * 10 + KindOf(code));
    // Swapping sides upsets the order by side, so the codes must be sorted again.
    return MaterialOf(std::move(codes));
}

bool IsCanonical(const Material& m) {
    const std::vector<int> white = KindsOf(m, Side2), black = KindsOf(m, Side1);
    // Count goes before strength: compared as lists alone, the king of KvQQ (6) would beat two
    // queens (5, 5) and make the smaller side White.
    if (white.size() != black.size()) return white.size() > black.size();
    return white >= black;
}

bool IsPlayable(const Material& m, int variant) {
    for (int side : {Side1, Side2}) {
        const bool alive = std::any_of(m.codes.begin(), m.codes.end(), [&](int c) {
            return SideOf(c) == side && (variant == 0 || KindOf(c) == King);
        });
        if (!alive) return false;
    }
    return true;
}

std::vector<Material> MaterialsOf(int pieces, int variant) {
    std::vector<Material> found;
    // Every multiset of `pieces` codes out of the twelve, as a non-decreasing list.
    std::vector<int> codes(pieces, 0);
    const int all[12] = {11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26};
    std::vector<int> at(pieces, 0);
    while (true) {
        for (int i = 0; i < pieces; ++i)
            codes[i] = all[at[i]];
        Material m = MaterialOf(codes);
        if (IsPlayable(m, variant) && IsCanonical(m)) found.push_back(std::move(m));
        int i = pieces - 1;
        // Steps to the next list: the rightmost position that can still grow is raised, and those
        // after it restart at its value. With two pieces, (0, 11) is followed by (1, 1), since (1,
        // 0) would repeat (0, 1). Two pieces make 78 lists in all.
        while (i >= 0 && at[i] == 11)
            --i;
        if (i < 0) break;
        ++at[i];
        for (int j = i + 1; j < pieces; ++j)
            at[j] = at[i];
    }
    auto pawns = [](const Material& m) {
        return std::count_if(m.codes.begin(), m.codes.end(),
                             [](int c) { return KindOf(c) == Pawn; });
    };
    // Stable, so materials with equally many pawns keep the order in which they were listed.
    std::stable_sort(found.begin(), found.end(),
                     [&](const Material& a, const Material& b) { return pawns(a) < pawns(b); });
    return found;
}

} // namespace tables
