/*
 * Prints ratings as a tab-separated table: printRatingHeader once, then one printRatingRow per
 * level, whose columns follow the header's order, with elapsed seconds last.
 */
#include "levels/tool/rating_table.h"

#include <iomanip>
#include <iostream>

namespace brolk::tool {

void printRatingHeader(std::ostream& out) {
    out << "level\tmoves\tscore\tbreadth\ttraps\tfirst\tdead\tshortest\tgroups\tline\tseconds\n";
}

void printRatingRow(std::ostream& out, int number, const std::optional<Rating>& rating,
                    double seconds) {
    out << number;
    if (!rating) {
        out << "\tnot proven\n";
        return;
    }
    const Rating& r = *rating;
    // The precision changes midway: two decimals for the shares, none for the solution count, then
    // two again for seconds. std::fixed is left set on the stream.
    out << std::fixed << "\t" << r.moves << "\t" << std::setprecision(2) << r.score << "\t"
        << r.breadth << "\t" << r.traps << "\t" << r.firstTrap << "\t" << r.deadShare << "\t"
        << std::setprecision(0) << r.solutions << "\t" << r.mostGroups << "\t" << r.longestLine
        << "\t" << std::setprecision(2) << seconds << "\n";
}

}  // namespace brolk::tool
