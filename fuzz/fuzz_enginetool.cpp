// A whole run of the engine tool on fuzzed arguments and standard input. The input is the
// argument list, each argument ended by a zero byte; what follows the last zero byte is
// standard input. Every run either succeeds quietly on stderr or fails with status 2, one
// line on stderr and nothing on stdout.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/classic/search.h"
#include "fuzz/fuzzcheck.h"
#include "tools/engine/enginetool.h"

namespace {

// The real search, kept shallow so that a run takes microseconds whatever depth was asked.
PackedMove ShallowSearch(Board* board, int side, int depth, std::uint64_t* nodes) {
    ResetSearchNodeCount();
    const PackedMove move = SearchMove(board, 1, side, depth < 2 ? depth : 2, RootBound, 1);
    *nodes = SearchNodeCount();
    return move;
}

// Commands whose cost grows with their arguments beyond what a fuzz run can afford; their
// argument checks run on every input all the same.
bool TooSlow(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    if (args[0] == "bench") return args.size() == 1 || (args.size() == 2 && args[1] == "--fast");
    if (args[0] == "perft") return args.size() > 3 && args[3].size() == 1 && args[3][0] > '3';
    if (args[0] == "uci") return true; // its sessions have a target of their own, ucisession
    // Making tables writes files, and a whole set takes minutes.
    if (args[0] == "tables") return args.size() > 1 && args[1] == "generate";
    // The solver's own budget is millions of nodes: only a small --nodes is run.
    if (args[0] == "solve") {
        for (std::size_t i = 1; i + 1 < args.size(); ++i)
            if (args[i] == "--nodes")
                return args[i + 1].empty() || args[i + 1].size() > 4 ||
                       args[i + 1].find_first_not_of("0123456789") != std::string::npos;
        return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
        args.push_back(bytes.substr(start, end - start));
    if (TooSlow(args)) return 0;

    std::istringstream in(bytes.substr(start));
    std::ostringstream out, err;
    const int status = RunEngineTool(args, in, out, err, ToolSearch{"shallow", ShallowSearch});
    FUZZ_CHECK(status == 0 || status == 2, "the exit status is 0 or 2");
    const std::string e = err.str();
    if (status == 0) {
        FUZZ_CHECK(e.empty(), "a good run is quiet on stderr");
        return 0;
    }
    FUZZ_CHECK(out.str().empty(), "bad input prints nothing on stdout");
    FUZZ_CHECK(!e.empty() && e.find('\n') == e.size() - 1, "bad input gives exactly one line");
    FUZZ_CHECK(e.rfind("nullmate-engine: ", 0) == 0, "the line names the program");
    for (char c : e.substr(0, e.size() - 1))
        FUZZ_CHECK(c >= ' ' && c <= '~', "the line is printable");
    return 0;
}
