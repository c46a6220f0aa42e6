/*
 * Turns one command line into a call of the rules engine or the search and prints the result as
 * plain text. RunEngineTool first resets the engine, then answers --help, hands the study, tables
 * and solve commands their raw arguments, and looks the rest up in the table that Commands()
 * returns. For those it fills a Parsed from the positional arguments in table order and calls the
 * command's function with it and a Context of streams and search. The functions talk to the engine
 * partly through shared state: the variant is set before a search or an evaluation, and the winner
 * is read back after the game end was detected. Bad input ends in Fail, before a command has
 * written a result.
 */
#include "tools/engine/enginetool.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>

#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/rules/perft.h"
#include "engine/classic/search.h"
#include "engine/rules/settings.h"
#include "tools/engine/benchsuite.h"
#include "tools/engine/boardparse.h"
#include "tools/engine/solvecommand.h"
#include "tools/engine/studycommands.h"
#include "tools/engine/tablecommands.h"
#include "tools/engine/ucisession.h"
#include "tools/engine/xboardsession.h"

// Defaults and ranges are typed out here by hand, so a change to a parser or a constant needs the
// same change in this text. The 300000 of analyse, for one, repeats DefaultSolveNodes in the study
// commands.
const char* const EngineToolUsage =
    "usage: nullmate-engine COMMAND ARGUMENTS\n"
    "  moves BOARD SIDE                      the moves of SIDE in generator order, then the count\n"
    "  end BOARD VARIANT                     the winner: 0 none, 1 side 1, 2 side 2\n"
    "  eval BOARD SIDE VARIANT               the material score of BOARD for SIDE\n"
    "  search BOARD SIDE DEPTH VARIANT       the computer's move for SIDE and the nodes searched\n"
    "  perft BOARD SIDE DEPTH VARIANT [--divide]\n"
    "                                        leaves of the move tree (--divide: per root move)\n"
    "  batch VARIANT DEPTH                   searches each line 'BOARD SIDE' of standard input\n"
    "  bench [--fast]                        searches the bench suite at depth 6 with the "
    "reference\n"
    "                                        and the fast search, with times and their ratio\n"
    "                                        (--fast: the fast search alone)\n"
    "  uci                                   speaks UCI on standard input and output\n"
    "  xboard                                speaks the XBoard protocol (CECP v2) likewise\n"
    "  analyse FEN|PGN-FILE [--variant kmd|amd] [--movetime MS] [--multipv N] [--tables DIR]\n"
    "                [--solve NODES]         the Expert's best lines as it searches deeper\n"
    "                                        (of a PGN file: its last position), with the\n"
    "                                        endgame tables of DIR (default: the game's), then a\n"
    "                                        win the solver proves within NODES (300000; 0: none)\n"
    "  review PGN-FILE [--movetime MS]       the game with its mistakes marked, as PGN; the\n"
    "                                        counts of marks on standard error\n"
    "  tables generate [--pieces N] [--variant king|all] [--threads N] DIR\n"
    "                                        makes the endgame tables of up to N pieces (4)\n"
    "  tables probe FEN [--variant king|all] [--tables DIR]\n"
    "                                        the position's result from the tables\n"
    "  solve FEN|MOVES [--variant king|all] [--nodes N] [--table MB] [--mate N] [--check]\n"
    "                                        proves a forced win (or loss) with the solver: win,\n"
    "                                        loss or unknown, the winning line, nodes and time\n"
    "                                        (MOVES: played from the start, e.g. 'e3 b5';\n"
    "                                        --mate: a shortest win within N moves; --check:\n"
    "                                        the proof walked against every defence)\n"
    "  --help                                this text\n"
    "BOARD is 'start' or 128 hex digits, the 64 cells in storage order (file * 8 + rank).\n"
    "SIDE is 1 or 2, DEPTH 0..8, VARIANT 'king' or 'all'.\n"
    "A move is written 'from-file from-rank to-file to-rank'.\n"
    "Started without a command by a program, it speaks UCI, or XBoard's protocol when the\n"
    "first line is 'xboard' or 'protover'.\n";

namespace {

// The values of all table commands in one struct. A field that the command has no parameter for
// keeps its default, so a command must read only what its row in Commands() asks for.
struct Parsed {
    Board board{};
    int side = 0;
    int depth = 0;
    int variant = KingMustDie;
    bool divide = false;
    bool fastOnly = false;
};

// Holds references only, so it is valid just for the length of the RunEngineTool call that built
// it.
struct Context {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    const ToolSearch& search;
};

// Returns the status for bad input, so that a caller can report and leave with one `return
// Fail(...)`.
int Fail(std::ostream& err, const std::string& what) {
    err << "nullmate-engine: " << what << '\n';
    return 2;
}

std::string MoveText(PackedMove m) {
    return std::to_string(MoveFromFile(m)) + ' ' + std::to_string(MoveFromRank(m)) + ' ' +
           std::to_string(MoveToFile(m)) + ' ' + std::to_string(MoveToRank(m));
}

// Zero and negative values both count as no move; MoveText is called only for a positive one,
// since it would print coordinates for anything.
std::string SearchText(PackedMove m) { return m > 0 ? "move " + MoveText(m) : "move none"; }

// Whatever is not BOARD, SIDE or DEPTH is read as a variant. A new parameter name in Commands()
// therefore needs its own branch here, or its text goes to the variant parser.
ParseError ParseParam(std::string_view param, std::string_view text, Parsed* p) {
    if (param == "BOARD") return ParseBoardArg(text, &p->board);
    if (param == "SIDE") return ParseSideArg(text, &p->side);
    if (param == "DEPTH") return ParseDepthArg(text, &p->depth);
    return ParseVariantArg(text, &p->variant);
}

int RunMoves(const Parsed& p, Context& c) {
    MoveList list;
    // The result is the index of the last move, not a count: 19 means 20 moves in list[0] to
    // list[19]. With -1 the loop does not run and the count printed is 0.
    const int last = GenerateMoves(&p.board, list, p.side);
    for (int k = 0; k <= last; ++k)
        c.out << MoveText(list[k]) << '\n';
    c.out << "count " << last + 1 << '\n';
    return 0;
}

int RunEnd(const Parsed& p, Context& c) {
    // The result is not returned but left in the engine, where GetWinner picks it up, so the two
    // calls must stay in this order.
    DetectGameEnd(&p.board, p.variant);
    c.out << GetWinner() << '\n';
    return 0;
}

int RunEval(const Parsed& p, Context& c) {
    // Evaluate gets no variant as an argument; it has to be in the engine's settings before the
    // call.
    SetRulesVariant(p.variant);
    ResetPieceValues();
    c.out << Evaluate(&p.board, p.side) << '\n';
    return 0;
}

int RunSearch(const Parsed& p, Context& c) {
    // The search wants a board it may change, and `p` is const, so it works on a copy.
    Board board = p.board;
    SetRulesVariant(p.variant);
    std::uint64_t nodes = 0;
    const PackedMove move = c.search.run(&board, p.side, p.depth, &nodes);
    c.out << SearchText(move) << '\n' << "nodes " << nodes << '\n';
    return 0;
}

int RunPerft(const Parsed& p, Context& c) {
    Board board = p.board;
    // At depth 0 there are no root moves to list, so --divide changes nothing there and the plain
    // count is printed.
    if (!p.divide || p.depth == 0) {
        c.out << Perft(&board, p.side, p.depth, p.variant) << '\n';
        return 0;
    }
    MoveList list;
    const int last = GenerateMoves(&board, list, p.side);
    std::uint64_t total = 0;
    for (int k = 0; k <= last; ++k) {
        ApplyMove(&board, list[k]);
        // The winner has to be known before the leaves are counted. At depth 1 the move itself is
        // the leaf and counts 1 even when it ends the game; at depth 3 a move that ends it counts
        // 0, and another one counts the leaves two plies below it.
        DetectGameEnd(&board, p.variant);
        // As inside Perft: a move that ends the game has no children.
        const std::uint64_t leaves =
            p.depth == 1       ? 1
            : GetWinner() != 0 ? 0
                               : Perft(&board, OpponentOf(p.side), p.depth - 1, p.variant);
        // Takes the move back by copying the root position. Without it the next move, generated
        // for the root, would be played on a board that is already changed.
        board = p.board;
        c.out << MoveText(list[k]) << ' ' << leaves << '\n';
        total += leaves;
    }
    c.out << total << '\n';
    return 0;
}

int RunBatch(const Parsed& p, Context& c) {
    // The two words are kept as they were typed, because each result line repeats them in front of
    // the answer.
    struct Job {
        std::string boardText, sideText;
        Board board;
        int side;
    };
    // Every line is checked before the first search, so bad input prints nothing.
    std::vector<Job> jobs;
    std::string line;
    // Blank lines are counted too, so the number in a message is the line's real place in the
    // input.
    for (int number = 1; std::getline(c.in, line); ++number) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;)
            fields.push_back(w);
        if (fields.empty()) continue;
        const std::string where = "batch: line " + std::to_string(number) + ": ";
        // Extra words are as wrong as missing ones: 'start 1 x' is refused with "got 3 fields".
        if (fields.size() != 2)
            return Fail(c.err, where + "expected 'BOARD SIDE', got " +
                                   std::to_string(fields.size()) + " fields");
        Job job{fields[0], fields[1], {}, 0};
        if (auto e = ParseBoardArg(job.boardText, &job.board)) return Fail(c.err, where + *e);
        if (auto e = ParseSideArg(job.sideText, &job.side)) return Fail(c.err, where + *e);
        jobs.push_back(std::move(job));
    }
    for (Job& job : jobs) {
        // The search is not handed the variant, so it is set anew ahead of each job, whatever the
        // job before did to the engine's settings.
        SetRulesVariant(p.variant);
        std::uint64_t nodes = 0;
        const PackedMove move = c.search.run(&job.board, job.side, p.depth, &nodes);
        c.out << job.boardText << ' ' << job.sideText << ' ' << SearchText(move) << " nodes "
              << nodes << '\n';
    }
    return 0;
}

std::string Timing(std::uint64_t nodes, std::chrono::nanoseconds time) {
    const double seconds = std::chrono::duration<double>(time).count();
    // A time of zero gives a rate of 0 instead of a division by zero. The rate uses the full clock
    // resolution while the printed time is cut to whole milliseconds: 3000 nodes in 1.5 s read
    // "nodes 3000 time 1500 ms nps 2000".
    const auto nps = seconds > 0 ? static_cast<std::uint64_t>(nodes / seconds) : 0;
    std::ostringstream text;
    text << "nodes " << nodes << " time "
         << std::chrono::duration_cast<std::chrono::milliseconds>(time).count() << " ms nps "
         << nps;
    return text.str();
}

std::string Milliseconds(std::chrono::nanoseconds time) {
    std::ostringstream text;
    // Fixed notation makes the precision mean digits after the point, so 2340000 ns read "2.3 ms"
    // and 9 s read "9000.0 ms".
    text.setf(std::ios::fixed);
    text.precision(1);
    text << std::chrono::duration<double, std::milli>(time).count() << " ms";
    return text.str();
}

// " reference T ms fast T ms ratio R": how much faster the fast search was.
std::string Comparison(std::chrono::nanoseconds reference, std::chrono::nanoseconds fast) {
    // Starts with a space because it is appended directly to the text of Timing. Reference 9 s and
    // fast 3 s give a ratio of 3; above 1 the fast search won.
    std::ostringstream text;
    text << " reference " << Milliseconds(reference) << " fast " << Milliseconds(fast) << " ratio "
         << static_cast<double>(reference.count()) / static_cast<double>(fast.count());
    return text.str();
}

struct BenchRun {
    PackedMove move;
    std::uint64_t nodes;
    std::chrono::nanoseconds time;
};

// Reads the board from the suite's text on each call, so the second search of a position does not
// start from a board the first one has touched.
BenchRun RunBenchPosition(const BenchPosition& position, const ToolSearch& search) {
    Parsed p;
    ParseBoardArg(position.board, &p.board);
    ParseVariantArg(position.variant, &p.variant);
    SetRulesVariant(p.variant);
    BenchRun run{};
    // The clock starts after parsing and setup, so only the search is timed; the steady clock does
    // not jump when the system time is set.
    const auto start = std::chrono::steady_clock::now();
    run.move = search.run(&p.board, position.side, BenchDepth, &run.nodes);
    run.time = std::chrono::steady_clock::now() - start;
    return run;
}

int RunBench(const Parsed& p, Context& c) {
    std::uint64_t totalNodes = 0;
    std::chrono::nanoseconds fastTotal{}, referenceTotal{};
    const ToolSearch reference = ReferenceSearch();
    int number = 0;
    for (const BenchPosition& position : BenchSuite) {
        // The search under test comes from the caller through the Context, while the reference is
        // fixed above.
        const BenchRun fast = RunBenchPosition(position, c.search);
        totalNodes += fast.nodes;
        fastTotal += fast.time;
        c.out << "position " << ++number << ' ' << SearchText(fast.move) << ' '
              << Timing(fast.nodes, fast.time);
        if (!p.fastOnly) {
            const BenchRun plain = RunBenchPosition(position, reference);
            referenceTotal += plain.time;
            c.out << Comparison(plain.time, fast.time);
            // Both searches must agree on the move and on the node count; otherwise the ratio
            // would compare different work. A mismatch is only printed: the run goes on and the
            // exit status stays 0.
            if (plain.move != fast.move || plain.nodes != fast.nodes)
                c.out << " MISMATCH reference " << SearchText(plain.move) << " nodes "
                      << plain.nodes;
        }
        c.out << std::endl; // each line as it comes: the reference takes seconds per position
    }
    // Nodes and rate are those of the fast search alone. The ratio is taken from the summed times,
    // so long positions weigh more: 9 s against 3 s and 1 s against 1 s give 10 / 4 = 2.5, not the
    // mean of 3 and 1.
    c.out << "total " << Timing(totalNodes, fastTotal);
    if (!p.fastOnly) c.out << Comparison(referenceTotal, fastTotal);
    c.out << '\n';
    return 0;
}

// The client is a process: at the end of its input every search stops with its answer.
int RunUci(const Parsed&, Context& c) {
    UciSessionOptions options;
    options.live = true;
    RunUciSession(c.in, c.out, options);
    return 0;
}

int RunXboard(const Parsed&, Context& c) {
    RunXboardSession(c.in, c.out, true);
    return 0;
}

// One row of the command table. `params` are in the order in which they must be typed, and their
// names serve both to choose the parser and to name a missing argument.
struct Command {
    std::string_view name;
    std::vector<std::string_view> params;
    int (*run)(const Parsed&, Context&);
    std::string_view flag = {}; ///< an optional last argument, "--divide" or "--fast"
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"moves", {"BOARD", "SIDE"}, RunMoves},
        {"end", {"BOARD", "VARIANT"}, RunEnd},
        {"eval", {"BOARD", "SIDE", "VARIANT"}, RunEval},
        {"search", {"BOARD", "SIDE", "DEPTH", "VARIANT"}, RunSearch},
        {"perft", {"BOARD", "SIDE", "DEPTH", "VARIANT"}, RunPerft, "--divide"},
        {"batch", {"VARIANT", "DEPTH"}, RunBatch},
        {"bench", {}, RunBench, "--fast"},
        {"uci", {}, RunUci},
        {"xboard", {}, RunXboard},
    };
    return commands;
}

} // namespace

int RunEngineTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err, const ToolSearch& search) {
    // The engine keeps state between calls, and this function can run many times in one process,
    // so each command line starts from a reset engine.
    ResetEngineState();
    if (args.empty()) return Fail(err, "missing command (try --help)");
    if (args[0] == "--help" || args[0] == "-h") {
        if (args.size() > 1) return Fail(err, "--help takes no arguments");
        out << EngineToolUsage;
        return 0;
    }
    // These commands have options with values, which the table below cannot describe, so they are
    // sent off before the lookup and parse `args` themselves.
    if (IsStudyCommand(args[0])) return RunStudyCommand(args, out, err);
    if (IsTablesCommand(args[0])) return RunTablesCommand(args, out, err);
    if (args[0] == "solve") return RunSolveCommand(args, out, err);
    const Command* command = nullptr;
    for (const Command& candidate : Commands())
        if (candidate.name == args[0]) command = &candidate;
    if (command == nullptr) return Fail(err, "unknown command " + Shown(args[0]) + " (try --help)");

    const std::string name(command->name);
    const std::size_t given = args.size() - 1;
    // With too few arguments, `given` is also the index of the first missing parameter: 'search
    // start 1' has given = 2, and params[2] is DEPTH, so the message is "search: missing DEPTH".
    if (given < command->params.size())
        return Fail(err,
                    name + ": missing " + std::string(command->params[given]) + " (try --help)");
    Parsed parsed;
    for (std::size_t k = 0; k < command->params.size(); ++k)
        if (auto error = ParseParam(command->params[k], args[k + 1], &parsed))
            return Fail(err, name + ": " + *error);
    // The index of the first argument after the parameters; args[0] is the command, so for perft
    // with its four parameters it is 5.
    std::size_t next = command->params.size() + 1;
    // The test for an empty flag matters: without it, an empty extra argument would equal the
    // empty flag of a command that has none and be accepted.
    if (!command->flag.empty() && next < args.size() && args[next] == command->flag) {
        parsed.divide = command->flag == "--divide";
        parsed.fastOnly = command->flag == "--fast";
        ++next;
    }
    // Also catches a flag given twice, or one that belongs to another command.
    if (next < args.size()) return Fail(err, name + ": extra argument " + Shown(args[next]));

    Context context{in, out, err, search};
    return command->run(parsed, context);
}
