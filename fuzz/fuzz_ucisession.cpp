// A UCI session on fuzzed commands. Every search is cut down to a few nodes of the Expert and
// the costly settings (a big table; the classic levels, whose depth is fixed and whose cost on
// a board full of queens is not) are left out, so that a run stays short;
// the "go" line is still parsed as written. Nothing may crash or hang, and every line out is
// one the protocol knows.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/notation/asciicase.h"
#include "fuzz/fuzzcheck.h"
#include "tools/engine/ucigo.h"
#include "tools/engine/ucisession.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string w; stream >> w;)
        words.push_back(w);
    return words;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    std::string commands;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> words = Words(line);
        if (!words.empty() && words[0] == "go") {
            ParseGo(std::vector<std::string>(words.begin() + 1, words.end()));
            line = "go nodes 64";
        }
        const std::string lower = AsciiLower(line);
        if (!words.empty() && words[0] == "setoption" &&
            (lower.find("hash") != std::string::npos || lower.find("level") != std::string::npos))
            continue;
        commands += line + '\n';
    }
    std::istringstream in(commands);
    std::ostringstream out;
    RunUciSession(in, out, 1);
    std::istringstream answers(out.str());
    for (std::string line; std::getline(answers, line);)
        FUZZ_CHECK(StartsWith(line, "id ") || StartsWith(line, "option name ") || line == "uciok" ||
                       line == "readyok" || StartsWith(line, "bestmove ") ||
                       StartsWith(line, "info "),
                   "every answer is a UCI line");
    return 0;
}
