// The engine tool's commands for the endgame tables: making them into a folder, and looking a
// position up in them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

/// True when `command` is "tables".
bool IsTablesCommand(const std::string& command);

/// Runs `args` ("tables" first); the exit status: 0, or 2 after a message on `err`.
int RunTablesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
