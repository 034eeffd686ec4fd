// The level generator: draws playfields of walls as a designer would (a cavity with a stepped
// floor and ceiling, ledges, pillars and shafts), puts resting blocks into them, solves and
// rates each candidate, and keeps those whose proven shortest solution has the wanted length.
//
// Everything follows from the seed: candidate i of a run is drawn from its own generator state,
// seeded by the run's seed and i, so that a run can be repeated or continued exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/rating.h"
#include "levels/solver.h"

namespace brolk {

struct GeneratorSettings {
    std::uint64_t seed = 1;
    int colours = 4;    // 2 to 8, the letters drawn from "a" to "h"
    int minBlocks = 0;  // 0: twice the colours; never fewer than 6
    int maxBlocks = 0;  // 0: three times the colours, at most 32
    int minMoves = 4;
    int maxMoves = 40;
    int count = 1;        // levels to keep
    int attempts = 1000;  // candidates to draw at the most
    int climbSteps = 0;   // recolourings tried to lengthen a candidate that falls short
    SolverLimits limits{2'000'000, 400'000'000, 0};  // per candidate
};

struct GeneratedLevel {
    LevelRows rows;
    std::string solution;  // a proven shortest one
    Rating rating;
    int attempt = 0;     // the candidate's number in its run
    double seconds = 0;  // the rating search's time
};

// The most blocks a candidate can hold: outlines open at most columns 2-9 of rows 2-7, 48
// cells, and a candidate keeps two free cells per block and four more.
constexpr int kMostBlocks = 22;

// Why no candidate can ever be drawn with these settings, if so.
std::optional<std::string> settingsProblem(const GeneratorSettings& settings);

// Candidate `attempt` of a run: a playfield with resting blocks of the settings' colours, every
// colour at least twice, no two blocks of one colour touching in a row or column. Nothing when
// no outline drawn for it took the blocks.
std::optional<LevelRows> drawCandidate(const GeneratorSettings& settings, int attempt);

// Draws, solves and rates candidates in order until `count` are kept or the attempts run out.
// With climbSteps, a candidate up to 12 moves short of minMoves is lengthened by hill climbing:
// two blocks of different colours swap colours, and the change stays when the shortest
// solution gets no shorter and stays within maxMoves.
// `progress` is told about each kept level.
std::vector<GeneratedLevel> generateLevels(
    const GeneratorSettings& settings,
    const std::function<void(const GeneratedLevel&)>& progress = {});

// The level as the same puzzle is seen whatever its colours are called and whether it is
// mirrored left to right: two levels with the same form are alike.
std::string canonicalForm(const LevelRows& rows);

}  // namespace brolk
