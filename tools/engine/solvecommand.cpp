/*
 * Reads a position and options from the command line, lets the solver look for a forced win by
 * either side and prints the verdict, the winning line and the effort. RunSolveCommand collects
 * whatever is not an option as words, and ReadStart makes a position of them, as a FEN if they
 * form one and else as moves from the start. A finished game is answered without the solver.
 * SanLineFrom and ProvenText turn a solver or search line into readable text and also serve the
 * study commands.
 */
#include "tools/engine/solvecommand.h"

#include <chrono>
#include <optional>
#include <sstream>
#include <variant>

#include "engine/notation/gamerecord.h"
#include "engine/notation/notation.h"
#include "engine/notation/variantnames.h"
#include "engine/rules/gameend.h"
#include "engine/solver/proofcheck.h"
#include "engine/solver/solver.h"
#include "tools/engine/boardparse.h"

namespace {

constexpr std::uint64_t DefaultNodes = 1'000'000;
constexpr int DefaultTableMegabytes = 256;
// A bound on the walk of --check, separate from the node budget that --nodes gives the search.
constexpr std::uint64_t MaxCheckedPositions = 10'000'000;

int Fail(std::ostream& err, const std::string& what) {
    err << "nullmate-engine: solve: " << what << '\n';
    return 2;
}

// A move number ("1." or "12...") between the moves of a line: skipped.
bool IsMoveNumber(const std::string& word) {
    // Only words made wholly of digits and dots pass; '1.e3' written together contains a letter
    // and goes to the move parser as it stands.
    return !word.empty() && word.find_first_not_of("0123456789.") == std::string::npos;
}

// The position of a FEN, or of moves (SAN or coordinates) played from the start.
std::optional<FenPosition> ReadStart(const std::vector<std::string>& words, int variant,
                                     std::string* error) {
    // The shell may deliver a FEN as one quoted argument or as several, so the words are joined
    // with single spaces before the FEN reader sees them.
    std::string joined;
    for (const std::string& w : words)
        joined += (joined.empty() ? "" : " ") + w;
    // A failed FEN is no error yet: the same words may be moves, and only a word that is not one
    // of those either is reported.
    if (auto fen = ReadFen(joined); std::holds_alternative<FenPosition>(fen))
        return std::get<FenPosition>(fen);
    FenPosition at = InitialFenPosition();
    for (const std::string& sentence : words) {
        // An argument may hold several moves, as in 'e3 b5', so each one is split again.
        std::istringstream split(sentence);
        for (std::string word; split >> word;) {
            if (word == "start" || IsMoveNumber(word)) continue;
            // Tested before each move, not after it: a line may end with the winning move, but
            // nothing may follow it.
            if (VerdictOf(at.board, at.sideToMove, variant) != NoSide) {
                *error = "move " + Shown(word) + " comes after the end of the game";
                return std::nullopt;
            }
            const std::optional<PackedMove> move = ParseMove(at.board, at.sideToMove, word);
            if (!move) {
                *error = "neither a FEN nor a move: " + Shown(word);
                return std::nullopt;
            }
            // Each move is read relative to the position before it, so the position has to advance
            // before the next word is parsed.
            at = PositionAfter(at, *move);
        }
    }
    return at;
}

// "White wins in 3".
std::string WinnerText(const solver::SolveResult& won) {
    return std::string(won.attacker == Side2 ? "White" : "Black") + " wins in " +
           std::to_string(won.MovesToWin());
}

} // namespace

std::string SanLineFrom(FenPosition at, const std::vector<PackedMove>& line) {
    std::string text;
    for (PackedMove move : line) {
        // A value that is not positive is no move and ends the line, even when entries follow.
        if (move <= 0) break;
        if (!text.empty()) text += ' ';
        // White's moves carry a number, Black's only when the line begins with one. From Black's
        // move 12 the first gets "12... ", the next "13. " and the one after it none, because
        // `text` is no longer empty.
        if (at.sideToMove == Side2)
            text += std::to_string(at.moveNumber) + ". ";
        else if (text.empty())
            text += std::to_string(at.moveNumber) + "... ";
        text += SanMove(at.board, at.sideToMove, move);
        at = PositionAfter(at, move);
    }
    return text;
}

// Meant for a proven win only: the winner's colour and the number of moves come from `won` without
// a look at its verdict.
std::string ProvenText(const FenPosition& at, const solver::SolveResult& won) {
    return WinnerText(won) + ": " + SanLineFrom(at, won.line);
}

int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    int variant = KingMustDie;
    std::uint64_t nodes = DefaultNodes;
    int megabytes = DefaultTableMegabytes;
    int mate = 0;
    bool check = false;
    std::vector<std::string> words;
    for (std::size_t k = 1; k < args.size(); ++k) {
        const std::string& flag = args[k];
        if (flag == "--check") {
            check = true;
            continue;
        }
        if (flag != "--variant" && flag != "--nodes" && flag != "--table" && flag != "--mate") {
            // Only a double dash marks an option. A single '-' has to pass as a word, since an
            // unquoted FEN has such fields for castling and en passant.
            if (flag.rfind("--", 0) == 0) return Fail(err, "unknown option " + Shown(flag));
            words.push_back(flag);
            continue;
        }
        if (k + 1 >= args.size()) return Fail(err, flag + " needs a value");
        // Steps over the value, so that the loop does not take it for a word of the position.
        const std::string& value = args[++k];
        if (flag == "--variant") {
            // The parser returns an error text, so this branch runs when the value is neither king
            // nor all; the names used for matches are then tried before it is refused.
            if (ParseVariantArg(value, &variant)) {
                const std::optional<int> named = VariantOfMatchName(value);
                if (!named) return Fail(err, "--variant is king or all, got " + Shown(value));
                variant = *named;
            }
        } else if (flag == "--nodes") {
            std::uint64_t n = 0;
            std::istringstream read(value);
            // The end of the stream must be reached as well, so '10x' is refused although a number
            // could be read from it.
            if (!(read >> n) || !read.eof() || n == 0)
                return Fail(err, "--nodes needs a positive number, got " + Shown(value));
            nodes = n;
        } else if (flag == "--mate") {
            const std::optional<int> n = NumberIn(value, 1, 500);
            if (!n) return Fail(err, "--mate needs 1 to 500 moves, got " + Shown(value));
            mate = *n;
        } else {
            const std::optional<int> n = NumberIn(value, 1, 65536);
            if (!n) return Fail(err, "--table needs 1 to 65536 megabytes, got " + Shown(value));
            megabytes = *n;
        }
    }
    if (words.empty()) return Fail(err, "missing FEN or moves");
    std::string error;
    const std::optional<FenPosition> at = ReadStart(words, variant, &error);
    if (!at) return Fail(err, error);
    // Win and loss are told from the side to move, here as in the verdict further down.
    if (const int winner = VerdictOf(at->board, at->sideToMove, variant)) {
        out << (winner == at->sideToMove ? "win" : "loss") << "\nthe game is over\n";
        return 0;
    }
    solver::Solver solver(static_cast<std::size_t>(megabytes));
    // --mate 3 becomes a limit of 6 plies; without the option `mate` is 0 and so is the limit.
    solver::SolveLimits limits;
    limits.nodes = nodes;
    // The side to move's N moves and the replies.
    limits.maxPlies = 2 * mate;
    bool refuted = false;
    const solver::SolveResult result =
        solver::SolveEither(solver, at->board, at->sideToMove, variant, limits, mate > 0, &refuted);
    const std::uint64_t total = result.nodes;
    const long long milliseconds = result.milliseconds;
    const bool won = result.verdict == solver::Verdict::Win;
    // The solver reports a win for whichever side it proved one, so a loss is a win whose attacker
    // is not the side to move.
    out << (!won ? "unknown" : result.attacker == at->sideToMove ? "win" : "loss") << '\n';
    if (won) {
        out << "line " << SanLineFrom(*at, result.line) << '\n'
            << "plies " << result.line.size() << " (" << WinnerText(result) << ")\n";
        // A failed walk is reported in the output but leaves the verdict above and the exit status
        // 0 as they are.
        if (check) {
            // Walked with the plain rules; the solver proves again what its table has lost.
            const solver::ProofCheck walk = solver::CheckProof(
                solver, at->board, at->sideToMove, variant, result.attacker, MaxCheckedPositions);
            if (walk.valid)
                out << "proof checked: " << walk.positions << " positions, longest line "
                    << walk.plies << " plies\n";
            else
                out << "proof check failed: " << walk.failure << '\n';
        }
    } else if (refuted) {
        out << "no forced win for the side to move" << (mate ? " within the moves given\n" : "\n");
    }
    // Multiplying first keeps the integer division exact enough: 5000 nodes in 250 ms give 20000.
    // A run shorter than a millisecond gets 0.
    const auto nps = milliseconds > 0 ? total * 1000 / static_cast<std::uint64_t>(milliseconds) : 0;
    out << "nodes " << total << " time " << milliseconds << " ms nps " << nps << '\n';
    return 0;
}
