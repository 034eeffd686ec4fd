// brolk-levels verify: checks a catalogue's format and every stored solution.
#include <iostream>

#include "levels/replay.h"
#include "levels/tool/io.h"

namespace brolk::tool {

int verify(const Args& args, std::istream& in, std::ostream& out, std::ostream&) {
    if (args.size() > 1) throw InputError("verify takes one catalogue file");
    const CatalogueLines lines = args.empty() ? builtInCatalogue() : readLines(args[0], in);
    const auto problems = checkFormat(lines);
    for (const CatalogueError& problem : problems) out << problem.what() << "\n";
    if (!problems.empty()) {
        out << problems.size() << " format problem(s); solutions not checked\n";
        return kFailed;
    }
    const auto levels = allLevels(lines);
    int failed = 0;
    for (const LevelData& level : levels) {
        if (const auto problem = solutionProblem(level)) {
            out << "level " << level.number << " (line " << level.headerLine << "): " << *problem
                << "\n";
            ++failed;
        }
    }
    out << levels.size() << " levels checked, " << failed << " failed\n";
    return failed == 0 ? kOk : kFailed;
}

}  // namespace brolk::tool
