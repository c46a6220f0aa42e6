/*
 * Translates between rule sets and their names in tags, options and tool arguments. The lookups by
 * name share one search of AllVariantNames, each choosing the column to read and how strictly to
 * compare.
 */
#include "engine/notation/variantnames.h"

#include "engine/notation/asciicase.h"
#include "engine/notation/rulesnames.h"

namespace {

// `field` selects the column, `same` the comparison; the first matching row wins.
template <typename Same>
std::optional<int> Find(std::string_view VariantNames::*field, std::string_view name, Same same) {
    for (const VariantNames& names : AllVariantNames)
        if (same(names.*field, name)) return names.variant;
    return std::nullopt;
}

bool Exactly(std::string_view a, std::string_view b) { return a == b; }

static_assert(AllVariantNames[0].variant == KingMustDie && AllVariantNames[1].variant == AllMustDie,
              "NamesOf finds a variant's names at its place in the table");

} // namespace

const VariantNames& NamesOf(int variant) { return AllVariantNames[variant == AllMustDie ? 1 : 0]; }

std::optional<int> VariantOfPgnTag(std::string_view tag) {
    // Our own tags must match exactly, but the fallback ignores case: "Antichess" gives
    // AllMustDie, while "nullmate king must die" gives nothing.
    if (auto ours = Find(&VariantNames::pgn, tag, Exactly)) return ours;
    if (OnlineRulesNamed(tag)) return AllMustDie;
    return std::nullopt;
}

std::optional<int> VariantOfUciName(std::string_view name) {
    return Find(&VariantNames::uci, name, SameIgnoringAsciiCase);
}

std::optional<int> VariantOfToolName(std::string_view name) {
    return Find(&VariantNames::tool, name, Exactly);
}

std::optional<int> VariantOfMatchName(std::string_view name) {
    return Find(&VariantNames::match, name, Exactly);
}
