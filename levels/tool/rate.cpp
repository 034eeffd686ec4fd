// brolk-levels rate: the difficulty rating of one level, or a table of every level of a
// catalogue.
#include <iomanip>
#include <iostream>

#include "levels/rating.h"
#include "levels/tool/level_input.h"
#include "levels/tool/rating_table.h"
#include "levels/tool/search_options.h"

namespace brolk::tool {

int rate(const Args& args, std::istream& in, std::ostream& out, std::ostream&) {
    ArgReader reader(args);
    LevelSource source;
    SolverLimits limits;
    bool all = false;
    while (!reader.done()) {
        const std::string arg = reader.next();
        if (arg == "--all") {
            all = true;
        } else if (!takeLimit(arg, reader, limits) && !source.take(arg, reader)) {
            throw InputError("unknown option " + arg);
        }
    }
    if (all) {
        // With --all, the catalogue is read once, and --level and FILE play no part.
        const CatalogueLines lines = source.catalogueLines(in);
        printRatingHeader(out);
        bool proven = true;
        for (const LevelData& level : allLevels(lines)) {
            const RatedLevel rated = rateLevel(level.rows, limits);
            printRatingRow(out, level.number, rated.rating, rated.search.seconds);
            // Every level is rated even after one fails; a single unrated level makes the exit
            // code kFailed.
            proven = proven && rated.rating.has_value();
        }
        return proven ? kOk : kFailed;
    }
    const RatedLevel rated = rateLevel(source.read(in).rows, limits);
    // Without a rating, the outcome tells an unsolvable level apart from a search stopped by a
    // limit.
    if (!rated.rating) {
        out << (rated.search.outcome == SolveOutcome::Unsolvable
                    ? "unsolvable: no sequence of moves clears the board\n"
                    : "not rated: the search reached a limit before the shortest solution\n");
        return kFailed;
    }
    const Rating& r = *rated.rating;
    // std::fixed applies to every value printed after it; setprecision(0) before the solution
    // count prints it and the values after it with no decimals.
    out << std::fixed << std::setprecision(2) << "score: " << r.score << "\n"
        << "moves: " << r.moves << "\n"
        << "breadth: " << r.breadth << " (log10 of boards reached in fewer moves)\n"
        << "traps: " << r.traps << " (share of moves leaving every shortest path)\n"
        << "first-move traps: " << r.firstTrap << "\n"
        << "dead ends: " << r.deadShare << " (share of boards reached)\n"
        << std::setprecision(0) << "shortest solutions: " << r.solutions << "\n"
        << "most groups cleared by one move: " << r.mostGroups << "\n"
        << "longest line cleared: " << r.longestLine << "\n"
        << "solution: " << rated.search.solution << "\n";
    return kOk;
}

}  // namespace brolk::tool
