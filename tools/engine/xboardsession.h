// An XBoard (CECP v2) session: the commands of XBoard and WinBoard, one a line, answered on the
// output. The search runs on the thread the UCI session uses too; the reader never waits for
// it ("?" moves now, "ping" is answered once what came before it is done).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/rules/rules.h"
#include "engine/rules/settings.h"

/// The rule sets under the names XBoard's "variant" command gives them, as the "feature
/// variants" list announces them.
struct XboardVariant {
    std::string_view name;
    RulesVariant variant;   ///< the classic rules, when `online` is false
    bool online = false;    ///< played under `rules` instead
    Rules rules{};
    bool ownSetup = true;   ///< XBoard does not know it: the engine tells it the board
};
inline constexpr XboardVariant XboardVariants[] = {
    {"nullmate-kmd", KingMustDie},
    {"nullmate-amd", AllMustDie},
    // XBoard's own "suicide" is FICS Suicide, its "giveaway" ours; it knows their boards.
    {"suicide", KingMustDie, true, SuicideRules(), false},
    {"giveaway", KingMustDie, true, GiveawayRules(), false},
    {"antichess", KingMustDie, true, AntichessRules(), true},
};

/// Reads commands from `in` until "quit" or the end of the input and answers on `out`. With
/// `stopAtEnd` the input is a client process: a command that changes the game drops the move
/// being thought of, and the end of the input stops the search at once. Without it the input
/// is a script: commands wait for the engine's reply, as does the end of the input.
/// `firstLine`, when not empty, was read from the input already.
void RunXboardSession(std::istream& in, std::ostream& out, bool stopAtEnd = false,
                      const std::string& firstLine = "");
