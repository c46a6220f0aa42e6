// The names other programs give the online games (UCI_Variant values, PGN Variant tags in lower
// case) and the Rules each stands for. One table, so that every tool reads the same names.
#pragma once

#include <optional>
#include <string_view>

#include "engine/notation/asciicase.h"
#include "engine/rules/rules.h"

struct NamedRules {
    std::string_view name;  ///< the UCI_Variant value and the lower-case PGN tag
    std::string_view title; ///< the PGN Variant tag we write, and the name the game shows
    Rules rules;
};

inline constexpr NamedRules OnlineRules[] = {
    {"antichess", "Antichess", AntichessRules()},
    {"giveaway", "Giveaway", GiveawayRules()},
    {"suicide", "Suicide", SuicideRules()},
};

/// The entry of OnlineRules for `rules`; null for rules that are none of them.
inline const NamedRules* NamesOfOnlineRules(const Rules& rules) {
    for (const NamedRules& r : OnlineRules)
        if (r.rules == rules) return &r;
    return nullptr;
}

/// The rules of an online game's name, in any case.
inline std::optional<Rules> OnlineRulesNamed(std::string_view name) {
    for (const NamedRules& r : OnlineRules)
        if (SameIgnoringAsciiCase(r.name, name)) return r.rules;
    return std::nullopt;
}
