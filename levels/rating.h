// The difficulty rating of a level, from what a complete search to its shortest solution sees.
//
// The search goes breadth first to the depth of the shortest solution and finishes that depth,
// counting every shortest solution; a second pass marks the boards that lie on one. From that:
//   moves      the length of a shortest solution;
//   breadth    log10 of the boards reachable in fewer moves: how much there is to try;
//   traps      how often a move from a board on a shortest path leaves every shortest path,
//              averaged over the depths: how narrow the way is at each step;
//   firstTrap  the same share for the first move alone: how early a wrong move is punished;
//   deadShare  the share of boards reached that were dead ends (a colour can never clear);
//   solutions  how many distinct shortest solutions there are.
// And what the stored shortest solution shows the player: the most groups one move clears (2 or
// more is a cascade) and the longest line of one colour that vanishes at once.
// The score puts them on one scale, in moves:
//   score = moves * (0.5 + traps) + 2 * breadth - log10(solutions)
// Long solutions count most; a narrow way makes every move count more; a large space to search
// adds a little; many equally short ways to the goal make the level easier.
#pragma once

#include <optional>
#include <string>

#include "levels/solver.h"

namespace brolk {

struct Rating {
    int moves = 0;
    double breadth = 0;
    double traps = 0;
    double firstTrap = 0;
    double deadShare = 0;
    double solutions = 0;
    double score = 0;
    int mostGroups = 0;
    int longestLine = 0;

    bool operator==(const Rating&) const = default;
};

struct RatedLevel {
    SolveResult search;            // the shortest solution and the search's counts
    std::optional<Rating> rating;  // only when the search proved the shortest solution
};

// Searches the level to count every shortest solution and rates it from that search.
RatedLevel rateLevel(const LevelRows& rows, const SolverLimits& limits = {});

// Rates a level from a search already run with allShortest and the result that run gave, so
// that a level searched once for another reason is not searched again. The limits give the
// threads of the rating's own pass.
RatedLevel rateLevel(const LevelSearch& search, const SolveResult& result,
                     const SolverLimits& limits = {});

}  // namespace brolk
