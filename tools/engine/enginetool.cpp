#include "tools/engine/enginetool.h"

#include <chrono>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>

#include "engine/gameend.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "engine/search.h"
#include "engine/settings.h"
#include "tools/engine/benchsuite.h"
#include "tools/engine/boardparse.h"

const char* const EngineToolUsage =
    "usage: nullmate-engine COMMAND ARGUMENTS\n"
    "  moves BOARD SIDE                      the moves of SIDE in generator order, then the count\n"
    "  end BOARD VARIANT                     the winner: 0 none, 1 side 1, 2 side 2\n"
    "  eval BOARD SIDE VARIANT               the material score of BOARD for SIDE\n"
    "  search BOARD SIDE DEPTH VARIANT       the computer's move for SIDE and the nodes searched\n"
    "  perft BOARD SIDE DEPTH VARIANT [--divide]\n"
    "                                        leaves of the move tree (--divide: per root move)\n"
    "  batch VARIANT DEPTH                   searches each line 'BOARD SIDE' of standard input\n"
    "  bench                                 searches the bench suite at depth 6, with timings\n"
    "  --help                                this text\n"
    "BOARD is 'start' or 128 hex digits, the 64 cells in storage order (file * 8 + rank).\n"
    "SIDE is 1 or 2, DEPTH 0..8, VARIANT 'king' or 'all'.\n"
    "A move is written 'from-file from-rank to-file to-rank'.\n";

namespace {

struct Parsed {
    Board board{};
    int side = 0;
    int depth = 0;
    int variant = KingMustDie;
    bool divide = false;
};

struct Context {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    const ToolSearch& search;
};

int Fail(std::ostream& err, const std::string& what) {
    err << "nullmate-engine: " << what << '\n';
    return 2;
}

std::string MoveText(PackedMove m) {
    return std::to_string(MoveFromFile(m)) + ' ' + std::to_string(MoveFromRank(m)) + ' ' +
           std::to_string(MoveToFile(m)) + ' ' + std::to_string(MoveToRank(m));
}

std::string SearchText(PackedMove m) { return m > 0 ? "move " + MoveText(m) : "move none"; }

ParseError ParseParam(std::string_view param, std::string_view text, Parsed* p) {
    if (param == "BOARD") return ParseBoardArg(text, &p->board);
    if (param == "SIDE") return ParseSideArg(text, &p->side);
    if (param == "DEPTH") return ParseDepthArg(text, &p->depth);
    return ParseVariantArg(text, &p->variant);
}

int RunMoves(const Parsed& p, Context& c) {
    MoveList list;
    const int last = GenerateMoves(&p.board, list, p.side);
    for (int k = 0; k <= last; ++k) c.out << MoveText(list[k]) << '\n';
    c.out << "count " << last + 1 << '\n';
    return 0;
}

int RunEnd(const Parsed& p, Context& c) {
    DetectGameEnd(&p.board, p.variant);
    c.out << GetWinner() << '\n';
    return 0;
}

int RunEval(const Parsed& p, Context& c) {
    SetRulesVariant(p.variant);
    ResetPieceValues();
    c.out << Evaluate(&p.board, p.side) << '\n';
    return 0;
}

int RunSearch(const Parsed& p, Context& c) {
    Board board = p.board;
    SetRulesVariant(p.variant);
    std::uint64_t nodes = 0;
    const PackedMove move = c.search.run(&board, p.side, p.depth, &nodes);
    c.out << SearchText(move) << '\n' << "nodes " << nodes << '\n';
    return 0;
}

int RunPerft(const Parsed& p, Context& c) {
    Board board = p.board;
    if (!p.divide || p.depth == 0) {
        c.out << Perft(&board, p.side, p.depth, p.variant) << '\n';
        return 0;
    }
    MoveList list;
    const int last = GenerateMoves(&board, list, p.side);
    std::uint64_t total = 0;
    for (int k = 0; k <= last; ++k) {
        ApplyMove(&board, list[k]);
        DetectGameEnd(&board, p.variant);
        // As inside Perft: a move that ends the game has no children.
        const std::uint64_t leaves =
            p.depth == 1 ? 1
            : GetWinner() != 0 ? 0
                               : Perft(&board, OpponentOf(p.side), p.depth - 1, p.variant);
        board = p.board;
        c.out << MoveText(list[k]) << ' ' << leaves << '\n';
        total += leaves;
    }
    c.out << total << '\n';
    return 0;
}

int RunBatch(const Parsed& p, Context& c) {
    struct Job {
        std::string boardText, sideText;
        Board board;
        int side;
    };
    // Every line is checked before the first search, so bad input prints nothing.
    std::vector<Job> jobs;
    std::string line;
    for (int number = 1; std::getline(c.in, line); ++number) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;) fields.push_back(w);
        if (fields.empty()) continue;
        const std::string where = "batch: line " + std::to_string(number) + ": ";
        if (fields.size() != 2)
            return Fail(c.err, where + "expected 'BOARD SIDE', got " +
                                   std::to_string(fields.size()) + " fields");
        Job job{fields[0], fields[1], {}, 0};
        if (auto e = ParseBoardArg(job.boardText, &job.board)) return Fail(c.err, where + *e);
        if (auto e = ParseSideArg(job.sideText, &job.side)) return Fail(c.err, where + *e);
        jobs.push_back(std::move(job));
    }
    for (Job& job : jobs) {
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
    const auto nps = seconds > 0 ? static_cast<std::uint64_t>(nodes / seconds) : 0;
    std::ostringstream text;
    text << "nodes " << nodes << " time " << std::chrono::duration_cast<std::chrono::milliseconds>(time).count()
         << " ms nps " << nps;
    return text.str();
}

int RunBench(const Parsed&, Context& c) {
    using Clock = std::chrono::steady_clock;
    std::uint64_t totalNodes = 0;
    Clock::duration totalTime{};
    int number = 0;
    for (const BenchPosition& position : BenchSuite) {
        Parsed p;
        ParseBoardArg(position.board, &p.board);
        ParseVariantArg(position.variant, &p.variant);
        SetRulesVariant(p.variant);
        std::uint64_t nodes = 0;
        const auto start = Clock::now();
        const PackedMove move = c.search.run(&p.board, position.side, BenchDepth, &nodes);
        const auto time = Clock::now() - start;
        totalNodes += nodes;
        totalTime += time;
        c.out << "position " << ++number << ' ' << SearchText(move) << ' ' << Timing(nodes, time)
              << std::endl; // each line as it comes: a whole run takes minutes
    }
    c.out << "total " << Timing(totalNodes, totalTime) << '\n';
    return 0;
}

struct Command {
    std::string_view name;
    std::vector<std::string_view> params;
    int (*run)(const Parsed&, Context&);
    bool takesDivide = false;
};

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"moves", {"BOARD", "SIDE"}, RunMoves},
        {"end", {"BOARD", "VARIANT"}, RunEnd},
        {"eval", {"BOARD", "SIDE", "VARIANT"}, RunEval},
        {"search", {"BOARD", "SIDE", "DEPTH", "VARIANT"}, RunSearch},
        {"perft", {"BOARD", "SIDE", "DEPTH", "VARIANT"}, RunPerft, true},
        {"batch", {"VARIANT", "DEPTH"}, RunBatch},
        {"bench", {}, RunBench},
    };
    return commands;
}

} // namespace

int RunEngineTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err, const ToolSearch& search) {
    ResetEngineState();
    if (args.empty()) return Fail(err, "missing command (try --help)");
    if (args[0] == "--help" || args[0] == "-h") {
        if (args.size() > 1) return Fail(err, "--help takes no arguments");
        out << EngineToolUsage;
        return 0;
    }
    const Command* command = nullptr;
    for (const Command& candidate : Commands())
        if (candidate.name == args[0]) command = &candidate;
    if (command == nullptr) return Fail(err, "unknown command '" + args[0] + "' (try --help)");

    const std::string name(command->name);
    const std::size_t given = args.size() - 1;
    if (given < command->params.size())
        return Fail(err, name + ": missing " + std::string(command->params[given]) +
                             " (try --help)");
    Parsed parsed;
    for (std::size_t k = 0; k < command->params.size(); ++k)
        if (auto error = ParseParam(command->params[k], args[k + 1], &parsed))
            return Fail(err, name + ": " + *error);
    std::size_t next = command->params.size() + 1;
    if (command->takesDivide && next < args.size() && args[next] == "--divide") {
        parsed.divide = true;
        ++next;
    }
    if (next < args.size())
        return Fail(err, name + ": extra argument '" + args[next].substr(0, 20) + "'");

    Context context{in, out, err, search};
    return command->run(parsed, context);
}
