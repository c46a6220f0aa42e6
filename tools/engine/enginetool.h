// The commands of nullmate-engine, callable without a process: arguments in, text out.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/engine/toolsearch.h"

/// The usage text that --help prints.
extern const char* const EngineToolUsage;

/// Runs one command line (without the program name). Returns the exit status: 0 done, 2 bad
/// input, in which case `err` got one line naming what is wrong and `out` got nothing.
int RunEngineTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err, const ToolSearch& search = GameSearch());
