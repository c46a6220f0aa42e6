// The terms a game is played under: the rules and the computer's level, as they stood when a
// move was made, so that a saved game names what it was really played by.
#pragma once

#include <optional>
#include <string>

#include "engine/rules/rules.h"

enum class Level { Easy, Medium, Hard, Expert };

struct GameTerms {
    int variant = 1; ///< RulesVariant: KingMustDie 1, AllMustDie 0
    Level level = Level::Easy;
    int playerSide = 2; ///< the player's side (Side2, White, unless a game as Black)
    /// The online game's rules (Antichess, Giveaway, Suicide) in force; none for the classic
    /// game. `variant` is then AllMustDie, the classic rules nearest to them.
    std::optional<Rules> online;
};

inline bool operator==(const GameTerms& a, const GameTerms& b) {
    return (a.variant != 0) == (b.variant != 0) && a.level == b.level &&
           a.playerSide == b.playerSide && a.online == b.online;
}

/// "Easy", "Medium", "Hard" or "Expert".
std::string LevelName(Level level);

/// The classic level searching at `depth` plies (2, 4, 6); any other depth counts as Hard.
Level ClassicLevelOfDepth(int depth);

/// The classic level's search depth: 2, 4 or 6. Not for Expert, which has no depth.
int DepthOfClassicLevel(Level level);
