// A UCI session: commands from a client, one a line, answered on the output. The search runs
// on a thread of its own and the reader never waits for it: "isready", "stop", "ponderhit" and
// "quit" are answered at once, and a command that changes what is searched stops the search
// first (its answer printed) or, in a script, waits behind a limited one.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

struct UciSessionOptions {
    std::size_t hashMegabytes = 16; ///< the Hash option's default
    /// False runs the input as a script: a command during a limited search waits for its
    /// answer, and so does the end of the input. True takes it from a client process: such a
    /// command stops the search first (its answer printed), and the end of the input stops
    /// every search (the client has gone).
    bool live = false;
    std::string firstLine; ///< a line already read from the input, carried out first
};

/// Reads commands from `in` until "quit" or the end of the input and answers on `out`. Never
/// throws on bad input: a command it cannot take gets "info string error ..." and changes
/// nothing; every "go" gets exactly one "bestmove". Returns when every search has ended.
void RunUciSession(std::istream& in, std::ostream& out, const UciSessionOptions& options);
/// The same as a script, with a table of `hashMegabytes` at the start.
void RunUciSession(std::istream& in, std::ostream& out, std::size_t hashMegabytes = 16);
