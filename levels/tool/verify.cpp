// brolk-levels verify: checks a catalogue's format and every stored solution.
#include <iostream>

#include "levels/replay.h"
#include "levels/tool/io.h"

namespace brolk::tool {

int verify(const Args& args, std::istream& in, std::ostream& out, std::ostream&) {
    if (args.size() > 1) throw InputError("verify takes one catalogue file");
    // A file is checked line by line as it is read, up to its first problem.
    CatalogueRead read;
    if (args.empty()) {
        read.lines = builtInCatalogue();
    } else {
        read = readCatalogue(args[0], in);
    }
    const CatalogueLines& lines = read.lines;
    const auto problems =
        read.problem ? std::vector<CatalogueError>{*read.problem} : checkFormat(lines);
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
