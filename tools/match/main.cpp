// nullmate-match: plays UCI engines against each other under our rules, checks another
// engine's move lists against ours, compares perft counts of the online games with another
// engine's, and makes opening sets.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/notation/fen.h"
#include "engine/notation/rulesnames.h"
#include "engine/notation/variantnames.h"
#include "engine/rules/settings.h"
#include "tools/match/balanced.h"
#include "tools/match/match.h"
#include "tools/match/movecheck.h"
#include "tools/match/perftcheck.h"

namespace {

// Shown on the standard output for --help and on the error stream after a bad command line. The
// defaults quoted here are typed by hand, so they must be changed together with the initial values
// in the command functions and with DefaultJudgeDepth.
const char* const Usage =
    "usage: nullmate-match play --first CMD --second CMD --openings FILE [options]\n"
    "         --first-name NAME, --second-name NAME   names in the log and the PGN\n"
    "         --first-option NAME=VALUE, --second-option NAME=VALUE   (repeatable)\n"
    "         --movetime MS | --nodes N              a move's limit (default movetime 100)\n"
    "         --tc BASE+INC                          or a clock: seconds, and seconds added\n"
    "                                                after each move (e.g. 10+0.1)\n"
    "         --variant kmd|amd|both                 (default both: openings alternate)\n"
    "         --count N                              the first N openings only\n"
    "         --pgn FILE                             the games (default match.pgn)\n"
    "         --concurrency N                        games at once (default 1)\n"
    "       nullmate-match movecheck --engine CMD [--positions N] [--seed S]\n"
    "       nullmate-match openings COUNT SEED     random lines of 2 to 4 plies\n"
    "       nullmate-match openings --variant kmd|amd|antichess|giveaway|suicide [options]\n"
    "         balanced lines: no win proven and the score near equal after a short search\n"
    "         --count N (default 200)  --plies MIN-MAX (4-8)  --seed S (1)\n"
    "         --threshold PAWNS (default 1)   --depth PLIES of the search\n"
    "         (default 10 for kmd and amd, 6 for the online games)\n"
    "         --threads N (4)  --output FILE (default the standard output)\n"
    "       nullmate-match perftcheck --engine CMD --rules antichess|giveaway|suicide\n"
    "                                 [--positions N] [--depth D] [--seed S] [--verbose]\n"
    "       nullmate-match perft --rules antichess|giveaway|suicide --fen FEN --depth D\n";

// A cursor over the words after the program's name. main takes the command from it and hands the
// same object on, so each command function starts at its own first option.
struct Arguments {
    std::vector<std::string> words;
    std::size_t at = 0;
    bool More() const { return at < words.size(); }
    // `after` only names the flag in the error message. The option loops pass "" because they have
    // just checked More(). The word after a flag is taken as its value whatever it looks like,
    // even when it begins with "--".
    std::string Next(const std::string& after) {
        if (!More()) throw std::invalid_argument(after + " needs a value");
        return words[at++];
    }
};

// Reads a whole number of 0 or more. Since negative input is refused, callers can keep a negative
// value of their own to mean "not given", as Play does with its count.
long long Number(const std::string& text, const std::string& what) {
    std::size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stoll stops quietly at the first character it can't use, so the length it consumed is
    // compared with the text's: "12x" gives 2 of 3 and is refused.
    if (used != text.size() || value < 0)
        throw std::invalid_argument(what + ": not a number: " + text);
    return value;
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    // A runtime_error rather than an invalid_argument: main then reports the file alone, without
    // the usage text, and exits with 1.
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// "BASE+INC" in seconds, each with an optional fraction: a clock that starts at BASE.
TimeControl ClockControl(const std::string& text) {
    const auto plus = text.find('+');
    // Turns one part into milliseconds and refuses trailing characters, as Number does. The empty
    // part needs its own test, because its used count of 0 would match its length of 0.
    const auto seconds = [&](const std::string& part) {
        std::size_t used = 0;
        double value = -1;
        try {
            value = std::stod(part, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (part.empty() || used != part.size() || value < 0)
            throw std::invalid_argument("--tc: BASE+INC in seconds, not " + text);
        // Adding 0.5 before the cast rounds to the nearest millisecond, so that a fraction binary
        // can't hold exactly, such as 0.1, still gives 100.
        return static_cast<long long>(value * 1000 + 0.5);
    };
    TimeControl control;
    // "10+0.1" gives a base of 10000 ms and an increment of 100. Without a plus sign find returns
    // npos, so substr takes the whole text as the base and the increment is 0.
    control.baseMs = seconds(text.substr(0, plus));
    control.incrementMs = plus == std::string::npos ? 0 : seconds(text.substr(plus + 1));
    // Tested after rounding, so a base under half a millisecond is refused too. PlayGame takes a
    // base of 0 to mean that there is no clock at all.
    if (control.baseMs <= 0) throw std::invalid_argument("--tc: the base must be above 0");
    return control;
}

// Collects the options, reads the openings, plays the match and prints the score from the first
// engine's side. The exit status is 0 whoever wins; failures leave by exception.
int Play(Arguments& a) {
    MatchSettings s;
    s.first.name = "first";
    s.second.name = "second";
    s.control.movetime = 100;
    s.variants = {KingMustDie, AllMustDie};
    std::string openingsPath, pgnPath = "match.pgn";
    // -1 stands for "all openings", which Number can never return, so --count 0 stays distinct
    // from no --count.
    long long count = -1;
    while (a.More()) {
        const std::string flag = a.Next("");
        if (flag == "--first")
            s.first.command = a.Next(flag);
        else if (flag == "--second")
            s.second.command = a.Next(flag);
        else if (flag == "--first-name")
            s.first.name = a.Next(flag);
        else if (flag == "--second-name")
            s.second.name = a.Next(flag);
        else if (flag == "--first-option")
            s.first.options.push_back(a.Next(flag));
        else if (flag == "--second-option")
            s.second.options.push_back(a.Next(flag));
        else if (flag == "--openings")
            openingsPath = a.Next(flag);
        else if (flag == "--count")
            count = Number(a.Next(flag), flag);
        else if (flag == "--pgn")
            pgnPath = a.Next(flag);
        else if (flag == "--concurrency")
            s.concurrency = static_cast<int>(Number(a.Next(flag), flag));
        else if (flag == "--movetime") {
            // Each of the three limit flags replaces the whole TimeControl, so the last one given
            // wins: --tc 10+0.1 followed by --movetime 50 leaves no clock behind.
            s.control = {static_cast<int>(Number(a.Next(flag), flag)), 0};
        } else if (flag == "--tc") {
            s.control = ClockControl(a.Next(flag));
        } else if (flag == "--nodes") {
            s.control = {0, Number(a.Next(flag), flag)};
        } else if (flag == "--variant") {
            const std::string v = a.Next(flag);
            if (const std::optional<int> one = VariantOfMatchName(v))
                s.variants = {*one};
            else if (v == "both")
                s.variants = {KingMustDie, AllMustDie};
            else
                throw std::invalid_argument(
                    "--variant: " + std::string(NamesOf(KingMustDie).match) + ", " +
                    std::string(NamesOf(AllMustDie).match) + " or both, not " + v);
        } else {
            throw std::invalid_argument("unknown option " + flag);
        }
    }
    if (s.first.command.empty() || s.second.command.empty() || openingsPath.empty())
        throw std::invalid_argument("play needs --first, --second and --openings");
    // The openings are read before the PGN file is opened, since opening it empties it: a bad
    // openings file then costs no earlier games.
    auto openings = ReadOpenings(ReadFile(openingsPath));
    if (auto* why = std::get_if<std::string>(&openings)) throw std::runtime_error(*why);
    s.openings = std::get<std::vector<Opening>>(openings);
    // Only ever shortens the list: a count above the number of openings keeps them all, where a
    // plain resize would add empty ones.
    if (count >= 0 && static_cast<std::size_t>(count) < s.openings.size()) s.openings.resize(count);
    std::ofstream pgn(pgnPath);
    if (!pgn) throw std::runtime_error("cannot write " + pgnPath);
    MatchTiming timing;
    // The log goes to the error stream, which leaves the standard output to the two summary lines.
    const MatchScore score = PlayMatch(s, std::cerr, pgn, &timing);
    const EloEstimate elo = EstimateElo(score);
    // A draw counts half a point: 10 wins, 4 draws and 6 losses print as "+10 =4 -6  12.0/20
    // (60.0%)".
    std::printf("%s vs %s: +%d =%d -%d  %.1f/%d (%.1f%%)  Elo %s (95%%)\n", s.first.name.c_str(),
                s.second.name.c_str(), score.wins, score.draws, score.losses,
                score.wins + 0.5 * score.draws, score.wins + score.draws + score.losses,
                100 * elo.points, EloText(elo).c_str());
    // Average thinking time per answered move. The test avoids dividing by zero for an engine that
    // never answered one.
    const auto mean = [&](int who) {
        return timing.moves[who] > 0 ? static_cast<double>(timing.thinkingMs[who]) /
                                           static_cast<double>(timing.moves[who])
                                     : 0.0;
    };
    std::printf("time: %s lost %d on time, %.1f ms a move; %s lost %d on time, %.1f ms a move\n",
                s.first.name.c_str(), timing.lostOnTime[0], mean(0), s.second.name.c_str(),
                timing.lostOnTime[1], mean(1));
    return 0;
}

int MoveCheck(Arguments& a) {
    std::string engine;
    long long positions = 300, seed = 1;
    while (a.More()) {
        const std::string flag = a.Next("");
        if (flag == "--engine")
            engine = a.Next(flag);
        else if (flag == "--positions")
            positions = Number(a.Next(flag), flag);
        else if (flag == "--seed")
            seed = Number(a.Next(flag), flag);
        else
            throw std::invalid_argument("unknown option " + flag);
    }
    if (engine.empty()) throw std::invalid_argument("movecheck needs --engine");
    const MoveCheckReport report = CheckMoveLists(engine, static_cast<int>(positions),
                                                  static_cast<std::uint64_t>(seed), std::cerr);
    std::printf("positions %d mismatches %d\n", report.positions, report.mismatches);
    // The status tells a script the result: 0 when every list agreed, 1 on any mismatch.
    return report.mismatches == 0 ? 0 : 1;
}

// An unknown name becomes an invalid_argument, so the user sees the usage text. kmd and amd are
// handled in OpeningRules, not here.
Rules RulesArgument(const std::string& name) {
    if (auto rules = OnlineRulesNamed(name)) return *rules;
    throw std::invalid_argument("unknown rules " + name);
}

// Perft of the online games against another engine's counts, on random positions.
int PerftCheck(Arguments& a) {
    std::string engine, rulesName;
    long long positions = 300, depth = 3, seed = 1;
    bool verbose = false;
    while (a.More()) {
        const std::string flag = a.Next("");
        if (flag == "--verbose")
            verbose = true;
        else if (flag == "--engine")
            engine = a.Next(flag);
        else if (flag == "--rules")
            rulesName = a.Next(flag);
        else if (flag == "--positions")
            positions = Number(a.Next(flag), flag);
        else if (flag == "--depth")
            depth = Number(a.Next(flag), flag);
        else if (flag == "--seed")
            seed = Number(a.Next(flag), flag);
        else
            throw std::invalid_argument("unknown option " + flag);
    }
    if (engine.empty()) throw std::invalid_argument("perftcheck needs --engine");
    const Rules rules = RulesArgument(rulesName);
    // The check gets both the name as typed and the rules found for it. Progress goes to the error
    // stream, so the summary below stands alone on the standard output.
    const PerftCheckReport r = CheckPerftCounts(
        engine, rulesName, rules, static_cast<int>(positions), static_cast<int>(depth),
        static_cast<std::uint64_t>(seed), verbose, std::cerr);
    std::printf("%s positions %d agreeing %d (with en passant %d, castling %d, promotion %d)\n",
                rulesName.c_str(), r.positions, r.agreeing, r.withEnPassant, r.withCastling,
                r.withPromotion);
    // One position with a different count is enough for a status of 1.
    return r.agreeing == r.positions ? 0 : 1;
}

// Our perft of one position, move by move.
int PerftDivide(Arguments& a) {
    std::string rulesName, fen;
    long long depth = 1;
    while (a.More()) {
        const std::string flag = a.Next("");
        if (flag == "--rules")
            rulesName = a.Next(flag);
        else if (flag == "--fen")
            fen = a.Next(flag);
        else if (flag == "--depth")
            depth = Number(a.Next(flag), flag);
        else
            throw std::invalid_argument("unknown option " + flag);
    }
    const Rules rules = RulesArgument(rulesName);
    const auto position = ReadVariantFen(fen);
    // ReadVariantFen returns either a position or the text of an error. The error must be ruled
    // out first, as std::get throws when the variant holds the other type.
    if (auto* error = std::get_if<std::string>(&position)) throw std::invalid_argument(*error);
    PrintPerftDivide(std::get<VariantPosition>(position), rules, static_cast<int>(depth),
                     std::cout);
    return 0;
}

// The rules of an openings --variant value: ours by the match tool's names, or an online game's.
Rules OpeningRules(const std::string& name) {
    // Our own names are tried first, then those of the online games. Either way the result is a
    // Rules value, so the balanced set code needs no separate path for the two kinds.
    if (const std::optional<int> variant = VariantOfMatchName(name)) return ClassicRules(*variant);
    if (auto rules = OnlineRulesNamed(name)) return *rules;
    throw std::invalid_argument("--variant: kmd, amd, antichess, giveaway or suicide, not " + name);
}

// "%g" drops trailing zeros, so the header shows a threshold of 1 as "1" and 0.75 as "0.75", where
// std::to_string would write "1.000000".
std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A balanced set, headed by the command that makes it again and what its filter refused.
int BalancedSetCommand(Arguments& a) {
    // Gathers the settings, has BalancedOpenings make the set, then writes it under two header
    // lines. Checks that involve more than one option wait until all have been read, so the order
    // of the flags doesn't matter.
    BalanceSettings s;
    std::string variant = "kmd", outputPath;
    // A depth of 0 means "not given"; the real default depends on the variant and is filled in
    // after the loop.
    long long count = 200, seed = 1, threads = 4, depth = 0;
    while (a.More()) {
        const std::string flag = a.Next("");
        if (flag == "--variant") {
            variant = a.Next(flag);
        } else if (flag == "--count") {
            count = Number(a.Next(flag), flag);
        } else if (flag == "--seed") {
            seed = Number(a.Next(flag), flag);
        } else if (flag == "--depth") {
            depth = Number(a.Next(flag), flag);
        } else if (flag == "--threads") {
            threads = Number(a.Next(flag), flag);
        } else if (flag == "--output") {
            outputPath = a.Next(flag);
        } else if (flag == "--plies") {
            const std::string range = a.Next(flag);
            const auto dash = range.find('-');
            // "4-8" gives 4 and 8; a single number such as "6" sets both ends, so every line has
            // exactly 6 plies.
            s.minPlies = static_cast<int>(Number(range.substr(0, dash), flag));
            s.maxPlies = dash == std::string::npos
                             ? s.minPlies
                             : static_cast<int>(Number(range.substr(dash + 1), flag));
        } else if (flag == "--threshold") {
            const std::string text = a.Next(flag);
            std::size_t used = 0;
            try {
                s.threshold = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // Written as !(x >= 0) rather than x < 0 so that "nan", which stod accepts, is refused
            // as well: every comparison with it is false.
            if (used != text.size() || !(s.threshold >= 0))
                throw std::invalid_argument(flag + ": not a number of pawns: " + text);
        } else {
            throw std::invalid_argument("unknown option " + flag);
        }
    }
    s.rules = OpeningRules(variant);
    if (depth > 30) throw std::invalid_argument("--depth: 1 to 30");
    // Needs the rules from the line above. The judged depth is 10 for kmd and amd and 6 for the
    // online games unless --depth gave another.
    s.depth = depth > 0 ? static_cast<int>(depth) : DefaultJudgeDepth(s.rules);
    // Drawing a line takes a random number modulo MAX - MIN + 1, so MAX must not be below MIN or
    // the span could reach 0.
    if (s.minPlies < 1 || s.maxPlies < s.minPlies || s.maxPlies > 40)
        throw std::invalid_argument("--plies: MIN-MAX with 1 <= MIN <= MAX <= 40");
    // The thread count is clamped rather than refused: 0 becomes 1 and 200 becomes 64.
    const BalancedSet set = BalancedOpenings(s, static_cast<int>(count),
                                             static_cast<std::uint64_t>(seed),
                                             static_cast<int>(std::clamp(threads, 1LL, 64LL)));
    std::ostringstream text;
    // The header gives the depth actually used, not whether it was a default, so the command still
    // makes the same set if the default changes. --threads and --output are left out because they
    // don't affect which lines are kept.
    text << "# nullmate-match openings --variant " << variant << " --count " << count
         << " --plies " << s.minPlies << '-' << s.maxPlies << " --seed " << seed
         << " --threshold " << Decimal(s.threshold) << " --depth " << s.depth << '\n'
         << "# " << set.made << " kept of " << set.tried << " random lines; refused: "
         << set.ended << " ending the game, " << set.repeated << " repeating a position, "
         << set.won << " won for a side, " << set.unbalanced << " beyond the threshold\n"
         << set.lines;
    if (outputPath.empty()) {
        std::cout << text.str();
    } else {
        std::ofstream file(outputPath);
        // One test covers two failures: a stream whose file did not open is already in a failed
        // state, so the insertion fails too.
        if (!(file << text.str())) throw std::runtime_error("cannot write " + outputPath);
    }
    // The shorter set has been written by now and can be used; the message and the status of 1
    // only tell the caller that it is not complete.
    if (set.made < count) {
        std::cerr << "nullmate-match: only " << set.made << " different balanced lines found\n";
        return 1;
    }
    return 0;
}

} // namespace

// Picks the command and turns exceptions into exit statuses: 0 for success, 1 for a failed run or
// a check that found differences, 2 for a bad command line.
int main(int argc, char** argv) {
    Arguments a{std::vector<std::string>(argv + 1, argv + argc)};
    try {
        // Asking for help is a success, while running without a command prints the same text but
        // returns 2.
        if (!a.More() || a.words[0] == "--help") {
            std::cout << Usage;
            return a.More() ? 0 : 2;
        }
        const std::string command = a.Next("");
        if (command == "play") return Play(a);
        if (command == "movecheck") return MoveCheck(a);
        if (command == "perftcheck") return PerftCheck(a);
        if (command == "perft") return PerftDivide(a);
        if (command == "openings") {
            // The command has two forms, told apart by the next word without consuming it:
            // "openings --count 50" makes a balanced set, "openings 50 7" prints 50 random lines
            // from seed 7. rfind with position 0 tests only the start of the word.
            if (a.More() && a.words[a.at].rfind("--", 0) == 0) return BalancedSetCommand(a);
            const long long count = Number(a.Next(command), "COUNT");
            const long long seed = Number(a.Next(command), "SEED");
            std::cout << RandomOpenings(static_cast<int>(count), static_cast<std::uint64_t>(seed));
            return 0;
        }
        throw std::invalid_argument("unknown command " + command);
    } catch (const std::invalid_argument& e) {
        // This handler must come before the general one, since invalid_argument derives from
        // std::exception and would otherwise be caught there, losing the usage text and the status
        // of 2.
        std::cerr << "nullmate-match: " << e.what() << "\n" << Usage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "nullmate-match: " << e.what() << '\n';
        return 1;
    }
}
