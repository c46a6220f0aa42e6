// A UCI session: commands from a client, one a line, answered on the output. The search runs
// on a thread of its own, so that "stop", "isready" and "quit" are read while it thinks.
#pragma once

#include <cstddef>
#include <iosfwd>

/// Reads commands from `in` until "quit" or the end of the input and answers on `out`. Never
/// throws on bad input: a command it cannot take gets "info string error ..." and changes
/// nothing. "quit" stops a running search; at the end of the input a limited search still
/// runs to its answer. Returns when every search it started has ended. The Expert's table
/// starts at `hashMegabytes` (the Hash option's default).
void RunUciSession(std::istream& in, std::ostream& out, std::size_t hashMegabytes = 16);
