// The options that bound a search, shared by solve, rate and generate.
#pragma once

#include <string>

#include "levels/solver.h"
#include "levels/tool/io.h"

namespace brolk::tool {

// Takes "--max-boards N", "--max-memory MB", "--max-seconds S" or "--threads N"; false for
// anything else.
bool takeLimit(const std::string& arg, ArgReader& reader, SolverLimits& limits);

}  // namespace brolk::tool
