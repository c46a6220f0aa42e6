#include "tools/engine/ucigo.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/expert/timebudget.h"
#include "engine/rules/board.h"
#include "tools/engine/boardparse.h"

namespace {

template <typename T> bool ReadNumber(const std::string& text, T* out) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    *out = value;
    return true;
}

} // namespace

std::variant<GoCommand, std::string> ParseGo(const std::vector<std::string>& words) {
    GoCommand go;
    bool limited = false;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string& word = words[k];
        if (word == "infinite") {
            go.infinite = true;
            continue;
        }
        if (word == "ponder") return "go: ponder is not supported";
        int* field = word == "depth"       ? &go.depth
                     : word == "movetime"  ? &go.movetime
                     : word == "wtime"     ? &go.wtime
                     : word == "btime"     ? &go.btime
                     : word == "winc"      ? &go.winc
                     : word == "binc"      ? &go.binc
                     : word == "movestogo" ? &go.movestogo
                                           : nullptr;
        if (field == nullptr && word != "nodes") return "go: unknown limit " + Shown(word);
        if (k + 1 == words.size()) return "go: " + word + " needs a number";
        const std::string& value = words[++k];
        // A clock may run below zero in some clients; every other limit must be positive.
        const bool ok = field != nullptr ? ReadNumber(value, field) : ReadNumber(value, &go.nodes);
        if (!ok) return "go: " + word + " needs a number, got " + Shown(value);
        if (field != nullptr && *field < 0 && field != &go.wtime && field != &go.btime)
            return "go: " + word + " must not be negative";
        if (field == &go.wtime || field == &go.btime) *field = std::max(*field, 0);
        limited = limited || word == "depth" || word == "nodes" || word == "movetime" ||
                  word == "wtime" || word == "btime";
    }
    if (!limited) go.infinite = true;
    return go;
}

int ThinkingTime(const GoCommand& go, int side) {
    if (go.movetime > 0) return go.movetime;
    const int clock = side == Side2 ? go.wtime : go.btime;
    if (clock < 0) return 0;
    const int increment = side == Side2 ? go.winc : go.binc;
    return MoveBudget(clock, increment, go.movestogo);
}
