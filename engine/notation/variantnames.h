// The names of the two rule sets wherever another program or a user reads them: the PGN Variant
// tag, the UCI_Variant option, the arguments of the engine and match tools. One table, so that
// what one writes the others read.
#pragma once

#include <optional>
#include <string_view>

#include "engine/rules/settings.h"

struct VariantNames {
    RulesVariant variant;
    std::string_view pgn;   ///< the Variant tag we write: "Nullmate King must die"
    std::string_view uci;   ///< the UCI_Variant value: "nullmate-kmd"
    std::string_view tool;  ///< the engine tool's VARIANT argument: "king"
    std::string_view match; ///< the match tool's --variant value: "kmd"
};

/// Both rule sets, KingMustDie (the default of UCI and the game) first.
inline constexpr VariantNames AllVariantNames[] = {
    {KingMustDie, "Nullmate King must die", "nullmate-kmd", "king", "kmd"},
    {AllMustDie, "Nullmate All must die", "nullmate-amd", "all", "amd"},
};

/// The names of `variant`; any non-zero value is KingMustDie.
const VariantNames& NamesOf(int variant);

/// The rule set of a PGN Variant tag: one of ours exactly, or an online game's name in any case
/// (rulesnames.h) as AllMustDie, the classic rules closest to them; ReadPgn reads such a game
/// under its own rules.
std::optional<int> VariantOfPgnTag(std::string_view tag);

/// The rule set of a UCI_Variant value, in any case.
std::optional<int> VariantOfUciName(std::string_view name);

/// The rule set of the engine tool's VARIANT argument, spelt exactly.
std::optional<int> VariantOfToolName(std::string_view name);

/// The rule set of the match tool's --variant value, spelt exactly.
std::optional<int> VariantOfMatchName(std::string_view name);
