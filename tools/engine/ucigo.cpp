/*
 * Turns the words of a "go" into numbers and flags, and those into the limits of one side's
 * search. ParseGo keeps what was asked without knowing who is to move; LimitsOf then picks that
 * side's clock. Waiting for "stop" outranks a limit of 0, which outranks the other limits.
 */
#include "tools/engine/ucigo.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/rules/board.h"
#include "tools/engine/boardparse.h"

namespace {

// The whole text must be one number: "12x" fails because reading ends early, and a value too big
// for 64 bits fails too. `out` is written only on success.
bool ReadNumber(const std::string& text, std::int64_t* out) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    *out = value;
    return true;
}

// Looks at the form only, to find where a "searchmoves" list ends: "e7e8q" passes with its fifth
// character unchecked, while "depth" fails at its second letter.
bool LooksLikeMove(const std::string& w) {
    return (w.size() == 4 || w.size() == 5) && w[0] >= 'a' && w[0] <= 'h' && w[1] >= '1' &&
           w[1] <= '8' && w[2] >= 'a' && w[2] <= 'h' && w[3] >= '1' && w[3] <= '8';
}

// Clamps before narrowing: 3000000000 becomes 2147483647 and -50 becomes 0.
int Clamped(std::int64_t n) {
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<int>::max()));
}

} // namespace

GoCommand ParseGo(const std::vector<std::string>& words, std::vector<std::string>* complaints) {
    GoCommand go;
    bool limited = false;
    auto complain = [complaints](std::string what) {
        if (complaints) complaints->push_back("go: " + std::move(what));
    };
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string& word = words[k];
        if (word == "infinite" || word == "ponder") {
            (word == "ponder" ? go.ponder : go.infinite) = true;
            continue;
        }
        if (word == "searchmoves") {
            // The first word that is no move stays for the outer loop: "searchmoves e2e4 d2d4
            // depth 6" takes two moves, then reads the depth.
            while (k + 1 < words.size() && LooksLikeMove(words[k + 1]))
                go.searchmoves.push_back(words[++k]);
            continue;
        }
        const bool clock = word == "wtime" || word == "btime" || word == "winc" || word == "binc";
        int* field = word == "depth"       ? &go.depth
                     : word == "movetime"  ? &go.movetime
                     : word == "wtime"     ? &go.wtime
                     : word == "btime"     ? &go.btime
                     : word == "winc"      ? &go.winc
                     : word == "binc"      ? &go.binc
                     : word == "movestogo" ? &go.movestogo
                     : word == "mate"      ? &go.mate
                                           : nullptr;
        // Clients send words of their own (and other protocols' words): they are skipped.
        if (field == nullptr && word != "nodes") continue;
        std::int64_t n = 0;
        if (k + 1 == words.size() || !ReadNumber(words[k + 1], &n)) {
            complain(word + (k + 1 == words.size() ? " needs a number"
                                                   : " needs a number, got " + Shown(words[k + 1])));
            // The unreadable word is passed over along with its limit. "go depth x" therefore sets
            // no limit and ends up infinite.
            if (k + 1 < words.size()) ++k;
            continue;
        }
        ++k;
        // Some clients let a clock run below zero; a negative limit is no limit to honour.
        if (n < 0 && !clock) complain(word + " must not be negative");
        // A clock below zero is stored as 0, not -1, so it still counts as a clock.
        if (field != nullptr)
            *field = Clamped(n);
        else
            go.nodes = static_cast<std::uint64_t>(std::max<std::int64_t>(n, 0));
        const bool limit = word == "depth" || word == "nodes" || word == "movetime" ||
                           word == "mate";
        // Both "depth 0" and "depth -3" store 0, which alone would mean no limit; this flag keeps
        // the difference.
        if (limit && n <= 0) go.smallest = true;
        // Increments and "movestogo" do not count as limits: "go winc 1000" is still infinite.
        limited = limited || limit || word == "wtime" || word == "btime";
    }
    if (!limited && !go.ponder) go.infinite = true;
    return go;
}

int ThinkingTime(const GoCommand& go, int side, int overheadMs) {
    if (go.movetime > 0) return go.movetime;
    const int clock = side == Side2 ? go.wtime : go.btime;
    // Only -1 means no clock; a clock of 0 goes on to MoveBudget.
    if (clock < 0) return 0;
    const int increment = side == Side2 ? go.winc : go.binc;
    return MoveBudget(clock, increment, go.movestogo, overheadMs);
}

GoLimits LimitsOf(const GoCommand& go, int side, int overheadMs) {
    GoLimits limits;
    if (go.infinite || go.ponder) return limits;
    if (go.smallest) {
        limits.depth = 1;
        return limits;
    }
    limits.depth = go.depth;
    limits.nodes = go.nodes;
    limits.milliseconds = ThinkingTime(go, side, overheadMs);
    const int clock = side == Side2 ? go.wtime : go.btime;
    MoveTime plan{0, 0};
    if (go.movetime > 0)
        plan = FixedMoveTime(go.movetime, overheadMs);
    else if (clock >= 0)
        plan = ClockMoveTime(clock, side == Side2 ? go.winc : go.binc, go.movestogo, overheadMs);
    limits.softMilliseconds = plan.softMs;
    limits.hardMilliseconds = plan.hardMs;
    // A win in N moves lies at most 2N - 1 plies away.
    if (go.mate > 0) {
        // A win in 3 gives 5 plies. From 1000 moves up the bound stays at 2000, which also keeps
        // the doubling from overflowing an int.
        const int plies = go.mate >= 1000 ? 2000 : 2 * go.mate - 1;
        limits.depth = limits.depth > 0 ? std::min(limits.depth, plies) : plies;
    }
    // Only the other side's clock: nothing says how long this side may think.
    if (!limits.depth && !limits.nodes && !limits.milliseconds) limits.depth = 1;
    return limits;
}
