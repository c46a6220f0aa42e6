// The engine tool's commands for studying a game with the Expert: the best lines of a position
// as the search deepens, and the review of a whole game as annotated PGN.
#pragma once

#include <ostream>
#include <string>
#include <vector>

/// True when `command` is one of these ("analyse", "review").
bool IsStudyCommand(const std::string& command);

/// Runs `args` (the command first); the exit status: 0, or 2 after a message on `err`.
int RunStudyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
