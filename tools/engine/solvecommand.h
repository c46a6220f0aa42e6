// The engine tool's "solve": proves or refutes a forced win from a position with the solver.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/notation/fen.h"
#include "engine/solver/solver.h"

/// Runs `args` ("solve" first); the exit status: 0, or 2 after a message on `err`.
int RunSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// "White wins in 3: 1. e3 b5 2. ...": a proven win as the tool prints it.
std::string ProvenText(const FenPosition& at, const solver::SolveResult& won);

/// "12... Kd7 13. Rf1 Ke6": the line in SAN from `at`, numbered as a player writes it.
std::string SanLineFrom(FenPosition at, const std::vector<PackedMove>& line);
