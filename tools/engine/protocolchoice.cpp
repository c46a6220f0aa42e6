/*
 * Picks a session by the first word of the input and passes on the line already read, which the
 * session could no longer get from the stream.
 */
#include "tools/engine/protocolchoice.h"

#include <istream>
#include <sstream>
#include <string>

#include "tools/engine/ucisession.h"
#include "tools/engine/xboardsession.h"

bool RunChosenProtocol(std::istream& in, std::ostream& out) {
    std::string line, first;
    // A line of nothing but spaces yields no word and is skipped like an empty one.
    while (first.empty()) {
        if (!std::getline(in, line)) return false;
        std::istringstream(line) >> first;
    }
    if (first == "xboard" || first == "protover") {
        RunXboardSession(in, out, true, line);
        return true;
    }
    UciSessionOptions options;
    options.live = true;
    options.firstLine = line;
    RunUciSession(in, out, options);
    return true;
}
