/*
 * Runs the two commands that study a classic game: analyse prints the search's best lines for one
 * position, and review writes a whole game back as PGN with its mistakes marked. RunStudyCommand
 * parses the options into a StudyArgs, which both commands share, and passes it to RunAnalyse or
 * RunReview. Both read game files through ReadPgnFile and refuse online games through
 * OnlineGameRefusal before any search starts. Results go to `out`, messages and the counts of
 * marks to `err`.
 */
#include "tools/engine/studycommands.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/analysis/evaluation_text.h"
#include "engine/analysis/review.h"
#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/notation/pgn.h"
#include "engine/notation/rulesnames.h"
#include "engine/notation/variantnames.h"
#include "engine/rules/gameend.h"
#include "engine/rules/settings.h"
#include "engine/tables/tableset.h"
#include "tools/engine/boardparse.h"
#include "tools/engine/solvecommand.h"

namespace {

constexpr int DefaultAnalyseMilliseconds = 2000;
// The solver's budget beside the analysis: a fraction of a second.
constexpr int DefaultSolveNodes = 300'000;
// The message for --multipv spells this limit out as "1 to 5", so the two must change together.
constexpr int MaxLines = 5;
// 16777216 bytes; a file of exactly this size is still read.
constexpr std::size_t MaxPgnBytes = 1 << 24;

int Fail(std::ostream& err, const std::string& what) {
    err << "nullmate-engine: " << what << '\n';
    return 2;
}

// A zero in `milliseconds` or `depth` means that the option was not given; each command then
// decides what to use instead.
struct StudyArgs {
    std::string source;
    int variant = KingMustDie;
    int milliseconds = 0;
    int depth = 0; // instead of the clock: the same output every time
    int multiPv = 1;
    std::string tables = tables::DefaultTableDirectory(); // the endgame tables' folder
    int solveNodes = DefaultSolveNodes; ///< 0: no solver beside the analysis
};

// The options after the source; the error, or nothing.
std::optional<std::string> ParseStudyArgs(const std::vector<std::string>& args, bool lines,
                                          StudyArgs* out) {
    // `lines` is true for analyse, which alone takes a FEN and the options --multipv, --tables and
    // --solve; for review those three are unknown options.
    const std::string& name = args[0];
    if (args.size() < 2) return name + ": missing " + (lines ? "FEN or PGN file" : "PGN file");
    // The source has to come directly after the command, ahead of the options: this argument is
    // taken as it is, even if it looks like a flag.
    out->source = args[1];
    for (std::size_t k = 2; k < args.size(); ++k) {
        const std::string& flag = args[k];
        const bool known = flag == "--movetime" || flag == "--depth" || flag == "--variant" ||
                           (lines && (flag == "--multipv" || flag == "--tables" || flag == "--solve"));
        if (!known) return name + ": unknown option " + Shown(flag);
        if (k + 1 >= args.size()) return name + ": " + flag + " needs a value";
        const std::string& value = args[++k];
        std::optional<int> n;
        if (flag == "--tables") {
            out->tables = value;
        } else if (flag == "--variant") {
            // Unlike solve, this takes only the names used for matches and does not try king or
            // all first.
            n = VariantOfMatchName(value);
            if (!n) return name + ": --variant is kmd or amd, got " + Shown(value);
            out->variant = *n;
        } else if (flag == "--solve") {
            // The condition tests whether a number was read, not its value, so 0 is accepted here
            // and turns the solver off.
            if (!(n = NumberIn(value, 0, 1'000'000'000)))
                return name + ": --solve needs a number of nodes, got " + Shown(value);
            out->solveNodes = *n;
        } else if (flag == "--multipv") {
            if (!(n = NumberIn(value, 1, MaxLines)))
                return name + ": --multipv must be 1 to 5, got " + Shown(value);
            out->multiPv = *n;
        } else {
            // Depth goes up to 64 and time up to 3600000 ms, which is one hour. Zero is refused
            // for both, since it stands for an option that was not given.
            if (!(n = NumberIn(value, 1, flag == "--depth" ? 64 : 3600000)))
                return name + ": " + flag + " needs a positive number, got " + Shown(value);
            (flag == "--depth" ? out->depth : out->milliseconds) = *n;
        }
    }
    return std::nullopt;
}

std::optional<PgnGame> ReadPgnFile(const std::string& path, int variant, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "cannot read " + Shown(path);
        return std::nullopt;
    }
    // One byte more than the limit, so that a file which is too large shows itself by filling the
    // extra byte, without the whole file being read.
    std::string text(MaxPgnBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early, which is the normal case; the count of
    // bytes read then gives the true length.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > MaxPgnBytes) {
        *error = Shown(path) + " is too large for a game";
        return std::nullopt;
    }
    auto read = ReadPgn(text, variant);
    // The reader returns either a game or the text of its error; the path is put in front so that
    // the user sees which file was meant.
    if (auto* why = std::get_if<std::string>(&read)) {
        *error = Shown(path) + ": " + *why;
        return std::nullopt;
    }
    return std::get<PgnGame>(std::move(read));
}

// The study commands search and review under the classic rules only: an online game's record
// (Antichess, Giveaway, Suicide) is refused by the name of its game.
std::optional<std::string> OnlineGameRefusal(const std::string& path, const PgnGame& game) {
    // Empty for a classic game, which is the case that lets the command go on.
    const std::optional<Rules>& rules = game.game.OnlineGameRules();
    if (!rules) return std::nullopt;
    // Rules without a known name give a null pointer, and the message then speaks of "other
    // rules".
    const NamedRules* names = NamesOfOnlineRules(*rules);
    return Shown(path) + " is a game of " + std::string(names ? names->title : "other rules") +
           ", which analyse and review do not take: they study the classic games only";
}


int RunAnalyse(const StudyArgs& a, std::ostream& out, std::ostream& err) {
    FenPosition at;
    std::vector<Board> history;
    int variant = a.variant;
    // Anything that does not read as a FEN is taken for a file path, so the error of a mistyped
    // FEN is that of a file which cannot be read.
    if (auto fen = ReadFen(a.source); std::holds_alternative<FenPosition>(fen)) {
        at = std::get<FenPosition>(fen);
    } else {
        std::string error;
        const std::optional<PgnGame> game = ReadPgnFile(a.source, a.variant, &error);
        if (!game) return Fail(err, "analyse: neither a FEN nor a PGN file: " + error);
        if (auto why = OnlineGameRefusal(a.source, *game)) return Fail(err, "analyse: " + *why);
        // The game's own header decides from here on; --variant was only handed to the PGN reader.
        variant = game->header.variant;
        at = game->game.Current();
        // Collects the boards before the current one, which the search gets as the game's history.
        // After three moves these are the positions at ply 0, 1 and 2; the one at ply 3 is `at`
        // itself and stays out.
        for (std::size_t ply = 0; ply < game->game.Moves().size(); ++ply)
            history.push_back(game->game.PositionAt(ply).board);
    }
    // A position that is already decided has no best line, so neither the search nor the solver is
    // started.
    if (const int winner = VerdictOf(at.board, at.sideToMove, variant)) {
        out << (winner == Side2 ? "White" : "Black") << " has won\n";
        return 0;
    }
    expert::Limits limits;
    limits.depth = a.depth;
    // A depth switches the clock off even when --movetime is given too; with neither option the
    // search gets 2000 ms.
    limits.milliseconds = a.depth ? 0 : a.milliseconds ? a.milliseconds : DefaultAnalyseMilliseconds;
    limits.multiPv = a.multiPv;
    expert::Searcher searcher;
    // An empty --tables value leaves the searcher without endgame tables.
    if (!a.tables.empty()) searcher.SetTables(std::make_shared<const tables::TableSet>(a.tables));
    searcher.Search(at.board, at.sideToMove, variant, limits, history,
                    [&](const expert::Info& info) {
                        // Each line is flushed as the search reports it, so a reader sees the
                        // deeper lines while the search is still running.
                        out << "depth " << info.depth << " line " << info.multipv << ' '
                            << EvaluationText(FromWhite(info, at.sideToMove)) << ' '
                            << SanLineFrom(at, info.pv) << std::endl;
                    });
    // A proven result says more than any evaluation; within a small budget it costs little.
    if (a.solveNodes > 0) {
        // A table of 16 megabytes, against the 256 that solve takes by default, as this is only a
        // short extra attempt after the search.
        solver::Solver solver(16);
        solver::SolveLimits limits;
        limits.nodes = static_cast<std::uint64_t>(a.solveNodes);
        const solver::SolveResult won =
            solver::SolveEither(solver, at.board, at.sideToMove, variant, limits, true);
        // Only a proven win, by either side, adds a line; when the budget runs out first, nothing
        // is printed.
        if (won.verdict == solver::Verdict::Win) out << "proven " << ProvenText(at, won) << '\n';
    }
    return 0;
}

int RunReview(const StudyArgs& a, std::ostream& out, std::ostream& err) {
    std::string error;
    const std::optional<PgnGame> game = ReadPgnFile(a.source, a.variant, &error);
    if (!game) return Fail(err, "review: " + error);
    if (auto why = OnlineGameRefusal(a.source, *game)) return Fail(err, "review: " + *why);
    ReviewOptions options;
    // Without --movetime the review keeps the time per position that ReviewOptions starts with.
    if (a.milliseconds) options.millisecondsPerPosition = a.milliseconds;
    options.depthPerPosition = a.depth;
    const std::optional<GameReview> review = ReviewGame(game->game, game->header.variant, options);
    if (!review) return Fail(err, "review: cancelled");
    // The game goes to `out` alone and the counts to `err`, so that redirected output is a PGN
    // file with nothing else in it.
    out << WritePgn(game->game, game->header, ReviewNotes(game->game, *review));
    for (int side : {Side2, Side1})
        err << (side == Side2 ? "White" : "Black") << ": "
            << review->Count(side, MoveMark::Inaccuracy) << " ?!, "
            << review->Count(side, MoveMark::Mistake) << " ?, "
            << review->Count(side, MoveMark::Blunder) << " ??\n";
    return 0;
}

} // namespace

// Must accept exactly the commands that RunStudyCommand can run, since RunEngineTool decides by it
// where to send the arguments.
bool IsStudyCommand(const std::string& command) {
    return command == "analyse" || command == "review";
}

int RunStudyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Every name other than analyse is run as review, so the caller has to ask IsStudyCommand
    // first; `args` must not be empty.
    const bool analyse = args[0] == "analyse";
    StudyArgs parsed;
    if (auto error = ParseStudyArgs(args, analyse, &parsed)) return Fail(err, *error);
    return analyse ? RunAnalyse(parsed, out, err) : RunReview(parsed, out, err);
}
