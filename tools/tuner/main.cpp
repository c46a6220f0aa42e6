// nullmate-tune: reads played games (the match tool's PGN), fits the Expert's evaluation
// weights of one rules to their results by minimising the logistic error, and prints them as
// the initializer that evaluation.cpp holds. How the committed weights were made is in
// engine/README.md.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/notation/variantnames.h"
#include "tools/tuner/logistic.h"

namespace {

const char* const Usage =
    "usage: nullmate-tune --variant kmd|amd [options] PGN-FILE...\n"
    "         --skip N         leave out the first N plies of each game (default 8)\n"
    "         --iterations N   steps of gradient descent (default 3000)\n"
    "         --rate R         the step (default 0.3)\n"
    "         --freeze N,N,... terms that keep their weight (by number, 0 = pawns)\n"
    "         --captures N     keep positions with more than N captures pending too\n"
    "         --check PGN-FILE games left out of the fit, whose error is shown before and after\n"
    "                          (repeatable)\n";

// Indexed by term number, the one that --freeze takes: 0 is pawn, 13 is tempo. The order must stay
// that of the weights, and a name left out would hand a null pointer to the %s of the closing
// table.
constexpr const char* TermNames[expert::TermCount] = {
    "pawn",      "knight",       "bishop",        "rook",   "queen",
    "king",      "quiet moves",  "capture moves", "forced", "king takeable",
    "king ring", "pawn advance", "offered",       "tempo",  "late advance"};

// Returns the file whole, because ReadSamples cuts the games out of one text.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Parses the arguments, reads the samples, fits k, then the weights, and prints both errors and
// weights. Progress goes to stderr and the initializer alone to stdout, so a redirected run
// catches just that line. Faults are thrown for main to report.
int Run(int argc, char** argv) {
    int variant = -1, skip = 8, iterations = 3000, captures = 0;
    double rate = 0.3;
    std::vector<bool> frozen(expert::TermCount, false);
    std::vector<std::string> files, checks;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the argument after the option and moves i past it, so that the loop does not read
        // it again as an option or a file.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--variant") {
            const auto v = VariantOfMatchName(value());
            if (!v) throw std::invalid_argument("--variant: kmd or amd");
            variant = *v;
        } else if (a == "--skip") {
            skip = std::stoi(value());
        } else if (a == "--iterations") {
            iterations = std::stoi(value());
        } else if (a == "--captures") {
            captures = std::stoi(value());
        } else if (a == "--check") {
            checks.push_back(value());
        } else if (a == "--rate") {
            rate = std::stod(value());
        } else if (a == "--freeze") {
            std::stringstream list(value());
            // "0,4" freezes pawn and queen. at() throws for a number outside the terms and stoi
            // for text that is no number.
            for (std::string t; std::getline(list, t, ',');)
                frozen.at(std::stoi(t)) = true;
        } else if (a == "--help") {
            std::fputs(Usage, stdout);
            return 0;
        } else {
            // Whatever matches no option is a PGN file; the samples of several files are fitted
            // together.
            files.push_back(a);
        }
    }
    // A variant still at -1 means that --variant was not given; it has no default.
    if (variant < 0 || files.empty()) throw std::invalid_argument("need --variant and a PGN file");

    // Appends to `samples` and returns the number of games read. The fitted and the held-out files
    // both go through it, so the same skip and captures settings apply to them.
    auto read = [&](const std::vector<std::string>& names, std::vector<TuneSample>& samples) {
        int games = 0;
        for (const std::string& f : names) {
            SampleSet set = ReadSamples(ReadFile(f), variant, skip, captures);
            games += set.games;
            samples.insert(samples.end(), set.samples.begin(), set.samples.end());
        }
        return games;
    };
    std::vector<TuneSample> samples, held;
    const int games = read(files, samples);
    std::fprintf(stderr, "%d games, %zu positions\n", games, samples.size());
    if (samples.empty()) throw std::runtime_error("no positions");
    if (!checks.empty()) {
        const int heldGames = read(checks, held);
        std::fprintf(stderr, "%d games, %zu positions left out to check\n", heldGames, held.size());
    }

    const expert::EvalWeights& playing = expert::PlayingWeights(variant);
    // The fit starts from a copy of the playing weights; playing.w keeps the old values for the
    // table at the end.
    TuneWeights w(playing.w, playing.w + expert::TermCount);
    // k is fitted once and then held. If it moved along with the weights, doubling them and
    // halving k would give the same curve, and the weights would have no fixed size.
    const double k = FitScale(samples, w);
    std::fprintf(stderr, "k %.4f, error %.6f with the playing weights\n", k,
                 MeanError(samples, w, k));
    // The check keeps the fit's k, so that both errors are of one curve.
    if (!held.empty())
        std::fprintf(stderr, "check error %.6f with the playing weights\n", MeanError(held, w, k));
    // Changes w in place, so the errors printed from here on belong to the tuned weights.
    Descend(samples, w, k, frozen, iterations, rate);
    std::fprintf(stderr, "error %.6f with the tuned weights\n", MeanError(samples, w, k));
    if (!held.empty())
        std::fprintf(stderr, "check error %.6f with the tuned weights\n", MeanError(held, w, k));
    for (int t = 0; t < expert::TermCount; ++t)
        std::fprintf(stderr, "  %-14s %4d -> %7.2f\n", TermNames[t], playing.w[t], w[t]);
    // lround takes halves away from zero, 2.5 to 3 and -2.5 to -3. The errors above were measured
    // before this rounding.
    std::printf("{{");
    for (int t = 0; t < expert::TermCount; ++t)
        std::printf("%s%ld", t ? ", " : "", std::lround(w[t]));
    std::printf("}}\n");
    return 0;
}

} // namespace

// A bad option, an unreadable file or a set without positions ends here, with the message, the
// usage and exit code 2.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nullmate-tune: %s\n%s", e.what(), Usage);
        return 2;
    }
}
