/*
 * Converts between a level, its name and its search depth; the two depth functions agree for Easy,
 * Medium and Hard.
 */
#include "session/gameterms.h"

#include <cassert>

std::string LevelName(Level level) {
    switch (level) {
    case Level::Easy:
        return "Easy";
    case Level::Medium:
        return "Medium";
    case Level::Hard:
        return "Hard";
    case Level::Expert:
        return "Expert";
    }
    return "Expert";
}

Level ClassicLevelOfDepth(int depth) {
    // Depths in between go up to the next level: 3 gives Medium, 5 gives Hard.
    if (depth <= 2) return Level::Easy;
    return depth <= 4 ? Level::Medium : Level::Hard;
}

int DepthOfClassicLevel(Level level) {
    assert(level != Level::Expert && "the Expert search has no fixed depth");
    switch (level) {
    case Level::Easy:
        return 2;
    case Level::Medium:
        return 4;
    default:
        return 6;
    }
}
