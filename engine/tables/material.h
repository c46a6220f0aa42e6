// What stands on the board in an ending, without the squares: the pieces of each side, kings
// counted like any other piece. One table covers one material; a material and its mirror image
// with the colours swapped share a table, so only the canonical one of the two is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

/// The most pieces a table may hold.
constexpr int MaxTablePieces = 5;

struct Material {
    /// Piece codes (side * 10 + kind) in the tables' order: pawns first, then by side, then by
    /// kind. Equal codes stand next to each other.
    std::vector<int> codes;

    int Count() const { return static_cast<int>(codes.size()); }
    bool HasPawns() const;
    /// "KQvK": White's pieces (side 2), 'v', Black's, each from king down to pawn.
    std::string Name() const;
    /// A number that tells materials apart: the sorted codes, five bits each.
    std::uint64_t Key() const;
    friend bool operator==(const Material&, const Material&) = default;
};

/// The material of these codes, put in the tables' order.
Material MaterialOf(std::vector<int> codes);

/// "KQvK", "KPvKN", "NvB": nullopt for anything else, or for more than MaxTablePieces pieces.
std::optional<Material> ParseMaterial(std::string_view name);

/// The same pieces with the colours swapped.
Material Flipped(const Material& m);

/// Of a material and its flipped twin, the one that has a table: White has more pieces, or as
/// many and the stronger list. A material equal to its twin is canonical.
bool IsCanonical(const Material& m);

/// Whether the game can still go on with this material under `variant` (RulesVariant): each
/// side keeps a king (KingMustDie) or a piece (AllMustDie).
bool IsPlayable(const Material& m, int variant);

/// Every canonical, playable material of exactly `pieces` pieces, with fewer pawns first (a
/// promotion leads from a material to one with a pawn fewer, which is thus made before it).
std::vector<Material> MaterialsOf(int pieces, int variant);

} // namespace tables
