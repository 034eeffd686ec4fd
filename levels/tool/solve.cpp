// brolk-levels solve: the shortest solution of a level, or the best found within the limits.
#include <iomanip>
#include <iostream>

#include "levels/solver.h"
#include "levels/tool/level_input.h"
#include "levels/tool/search_options.h"

namespace brolk::tool {

int solve(const Args& args, std::istream& in, std::ostream& out, std::ostream&) {
    ArgReader reader(args);
    LevelSource source;
    SolverLimits limits;
    while (!reader.done()) {
        const std::string arg = reader.next();
        if (!takeLimit(arg, reader, limits) && !source.take(arg, reader)) {
            throw InputError("unknown option " + arg);
        }
    }
    const LevelData level = source.read(in);
    const SolveResult result = solveLevel(level.rows, limits);
    // Only a Proven outcome counts as a proven shortest solution.
    const bool proven = result.outcome == SolveOutcome::Proven;
    if (result.outcome == SolveOutcome::Unsolvable) {
        out << "unsolvable: no sequence of moves clears the board\n";
    } else if (result.solution.empty() && !proven) {
        out << "no solution found within the limits\n";
    } else {
        out << "solution: " << result.solution << "\n"
            << "moves: " << stepCount(result.solution) << "\n";
    }
    // When not proven, lowerBound is reported as the fewest moves any solution could have.
    if (result.outcome != SolveOutcome::Unsolvable) {
        out << "proven shortest: "
            << (proven ? "yes"
                       : "no (best found, not proven; none has fewer than " +
                             std::to_string(result.lowerBound) + " moves)")
            << "\n";
    }
    out << "boards examined: " << result.boardsExamined << "\n"
        << "boards stored: " << result.boardsStored << "\n"
        << "dead ends dropped: " << result.deadBoards << "\n"
        << "table memory: " << (result.bytes + (1 << 20) - 1) / (1 << 20) << " MiB\n"
        << "seconds: " << std::fixed << std::setprecision(2) << result.seconds << "\n";
    // A solution that was found but not proven still exits with kOk.
    return proven || !result.solution.empty() ? kOk : kFailed;
}

}  // namespace brolk::tool
