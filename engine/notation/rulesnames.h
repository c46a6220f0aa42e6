// The names other programs give the online games (UCI_Variant values, PGN Variant tags in lower
// case) and the Rules each stands for. One table, so that every tool reads the same names.
#pragma once

#include <optional>
#include <string_view>

#include "engine/notation/asciicase.h"
#include "engine/rules/rules.h"

struct NamedRules {
    std::string_view name;
    Rules rules;
};

inline constexpr NamedRules OnlineRules[] = {
    {"antichess", AntichessRules()},
    {"giveaway", GiveawayRules()},
    {"suicide", SuicideRules()},
};

/// The rules of an online game's name, in any case.
inline std::optional<Rules> OnlineRulesNamed(std::string_view name) {
    for (const NamedRules& r : OnlineRules)
        if (SameIgnoringAsciiCase(r.name, name)) return r.rules;
    return std::nullopt;
}
