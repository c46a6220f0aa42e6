/*
 * Answers the two "tables" subcommands: one builds the endgame tables into a folder, the other
 * looks a single position up in them. RunTablesCommand picks by the second word and hands on the
 * whole argument list, so each runner skips the words already used. Arguments are read in full
 * before a table is made or opened. Every refusal goes through Fail, whose status 2 the runners
 * pass straight back; anything answered, even with "not in the tables", ends with 0.
 */
#include "tools/engine/tablecommands.h"

#include <iomanip>
#include <optional>
#include <thread>

#include "engine/notation/fen.h"
#include "engine/notation/variantnames.h"
#include "engine/rules/gameend.h"
#include "engine/rules/settings.h"
#include "engine/tables/generator.h"
#include "engine/tables/tableset.h"
#include "tools/engine/boardparse.h"

namespace {

int Fail(std::ostream& err, const std::string& what) {
    err << "nullmate-engine: tables: " << what << '\n';
    return 2;
}

// Any nonzero variant prints as "king". Both words are ones that TablesVariant reads back.
const char* VariantWord(int variant) { return variant != 0 ? "king" : "all"; }

// "king"/"all" as the other commands take them, or "kmd"/"amd" as analyse does.
std::optional<int> TablesVariant(const std::string& value) {
    if (value == "king") return KingMustDie;
    if (value == "all") return AllMustDie;
    return VariantOfMatchName(value);
}

int RunGenerate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    tables::GenerateOptions options;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
    options.threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // Both rule sets are made unless "--variant" replaces this list; when it is repeated, the last
    // one counts.
    std::vector<int> variants = {KingMustDie, AllMustDie};
    std::string directory;
    for (std::size_t k = 2; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--pieces" || a == "--variant" || a == "--threads") {
            if (k + 1 >= args.size()) return Fail(err, a + " needs a value");
            const std::string& value = args[++k];
            if (a == "--variant") {
                const std::optional<int> v = TablesVariant(value);
                if (!v) return Fail(err, "--variant is king or all, got " + Shown(value));
                variants = {*v};
                continue;
            }
            const std::optional<int> n =
                a == "--pieces" ? NumberIn(value, 2, tables::MaxTablePieces) : NumberIn(value, 1, 64);
            // NumberIn gives nothing for a value outside its bounds, so "--pieces 1" stops here,
            // before any table is made.
            if (!n) return Fail(err, a + " is out of range: " + Shown(value));
            (a == "--pieces" ? options.pieces : options.threads) = *n;
        } else if (directory.empty() && !a.starts_with("--")) {
            // The first word without leading dashes is the folder; a second one finds `directory`
            // filled and is refused below.
            directory = a;
        } else {
            return Fail(err, "unexpected argument " + Shown(a));
        }
    }
    if (directory.empty()) return Fail(err, "generate: missing DIR");
    for (int variant : variants) {
        options.variant = variant;
        // The callback holds this turn's `variant` by reference while `options` outlives the turn,
        // so it must be set anew before each GenerateTables call.
        options.progress = [&](const std::string& line, int done, int total) {
            out << '[' << done << '/' << total << "] " << VariantWord(variant) << ' ' << line
                << std::endl;
        };
        tables::GenerateSummary summary;
        std::string error;
        // A failure ends the whole command: a variant still to come is not tried.
        if (!tables::GenerateTables(directory, options, &summary, &error)) return Fail(err, error);
        out << VariantWord(variant) << ": " << summary.materials << " tables up to "
            << options.pieces << " pieces (" << summary.made << " made now), " << summary.bytes
            << " bytes, " << summary.positions << " positions made, " << summary.unresolved
            << " unresolved, " << std::fixed << std::setprecision(1) << summary.seconds << " s"
            << std::defaultfloat << std::endl;
    }
    return 0;
}

int RunProbe(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 3) return Fail(err, "probe: missing FEN");
    int variant = KingMustDie;
    std::string directory = tables::DefaultTableDirectory();
    // The FEN is args[2] alone, so it has to arrive as one quoted argument; options start after
    // it.
    for (std::size_t k = 3; k < args.size(); ++k) {
        const std::string& a = args[k];
        // An option given last, without its value, gets the same message as an unknown word.
        if ((a != "--variant" && a != "--tables") || k + 1 >= args.size())
            return Fail(err, "probe: unexpected argument " + Shown(a));
        const std::string& value = args[++k];
        if (a == "--tables") {
            directory = value;
        } else if (const std::optional<int> v = TablesVariant(value)) {
            variant = *v;
        } else {
            return Fail(err, "--variant is king or all, got " + Shown(value));
        }
    }
    const auto fen = ReadFen(args[2]);
    // ReadFen yields either a position or the reason it was refused; the string must be ruled out
    // before the std::get below, which throws on the wrong alternative.
    if (const auto* why = std::get_if<std::string>(&fen)) return Fail(err, *why);
    const FenPosition& at = std::get<FenPosition>(fen);
    // A game already over (a side without its king or pieces, or without a move) has no
    // distance to tell.
    if (const int winner = WinnerOf(at.board, variant)) {
        out << (winner == Side2 ? "White" : "Black") << " has won\n";
        return 0;
    }
    const tables::TableSet set(directory);
    const std::optional<tables::TableResult> r = set.Probe(at.board, at.sideToMove, variant);
    if (!r) {
        out << "not in the tables\n";
        return 0;
    }
    // The outcome is told from the mover's view: with Side2 to move, a result that is neither Draw
    // nor Win, at 6 plies, prints "White loses in 6 plies".
    const char* mover = at.sideToMove == Side2 ? "White" : "Black";
    if (r->outcome == tables::Outcome::Draw)
        out << "draw: neither side can force the end\n";
    else
        out << mover << (r->outcome == tables::Outcome::Win ? " wins" : " loses") << " in "
            << r->plies << " plies\n";
    return 0;
}

} // namespace

bool IsTablesCommand(const std::string& command) { return command == "tables"; }

int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() >= 2 && args[1] == "generate") return RunGenerate(args, out, err);
    if (args.size() >= 2 && args[1] == "probe") return RunProbe(args, out, err);
    return Fail(err, "expected 'generate' or 'probe'");
}
