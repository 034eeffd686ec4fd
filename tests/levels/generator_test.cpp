// The generator: what every candidate looks like, reproducible runs, and levels that are alike.
#include <gtest/gtest.h>

#include <map>

#include "levels/generator.h"

namespace brolk {
namespace {

// A minimum of one block above kMostBlocks is reported by settingsProblem and refused by
// drawCandidate with an empty result instead of a layout. kMostBlocks itself passes both, so the
// limit is inclusive.
TEST(DrawCandidate, GivesUpWhenTheBlocksCannotFit) {
    GeneratorSettings settings;
    settings.colours = 8;
    // Only the minimum is too high here; maxBlocks of 32 leaves room above it, so the refusal must
    // come from the minimum alone.
    settings.minBlocks = kMostBlocks + 1;
    settings.maxBlocks = 32;
    EXPECT_TRUE(settingsProblem(settings));
    EXPECT_FALSE(drawCandidate(settings, 0));
    settings.minBlocks = kMostBlocks;
    EXPECT_FALSE(settingsProblem(settings));
    EXPECT_TRUE(drawCandidate(settings, 0));
}

// Checks twenty attempts for each colour count from 2 to 8 with a fixed seed, so a failing case
// can be named and rerun as "colours/attempt".
TEST(DrawCandidate, GivesARestingPlayfieldWithEveryColourTwiceAndNoneTouching) {
    for (int colours = 2; colours <= 8; ++colours) {
        GeneratorSettings settings;
        settings.seed = 5;
        settings.colours = colours;
        for (int attempt = 0; attempt < 20; ++attempt) {
            // value() throws when no candidate is drawn, so the default block limits must fit for
            // every colour count tried.
            const LevelRows rows = drawCandidate(settings, attempt).value();
            const std::string name = std::to_string(colours) + "/" + std::to_string(attempt);
            EXPECT_EQ(rows[0], "xxxxxxxxxx") << name;
            EXPECT_EQ(rows[7], "xxxxxxxxxx") << name;
            std::map<char, int> count;
            for (int r = 0; r < kRows; ++r) {
                EXPECT_EQ(rows[r][0], kWall) << name;
                EXPECT_EQ(rows[r][9], kWall) << name;
                for (int c = 0; c < kColumns; ++c) {
                    const char code = rows[r][c];
                    // Only blocks are looked at below and to the right, so rows[r + 1] and [c + 1]
                    // are read next to block cells, which the wall checks keep away from row 7 and
                    // column 9.
                    if (!isBlock(code)) continue;
                    ++count[code];
                    // A block over a free cell would still fall, so a drawn playfield must already
                    // be at rest.
                    EXPECT_FALSE(isFree(rows[r + 1][c])) << name << ": block over a free cell";
                    // Checking only the cell below and the cell to the right covers each adjacent
                    // pair once, so no two same-coloured blocks touch at the start.
                    EXPECT_NE(rows[r + 1][c], code) << name;
                    EXPECT_NE(rows[r][c + 1], code) << name;
                }
            }
            EXPECT_EQ(static_cast<int>(count.size()), colours) << name;
            int blocks = 0;
            for (const auto& [code, n] : count) {
                // A colour needs at least two blocks to be cleared at all.
                EXPECT_GE(n, 2) << name << ": " << code;
                // Block codes run from 'a' to 'h', one letter for each of at most eight colours.
                EXPECT_LE(code, 'h') << name;
                blocks += n;
            }
            // For 2 colours the floor is 6 blocks, and for 5 colours it is 10, twice the colour
            // count.
            EXPECT_GE(blocks, std::max(6, 2 * colours)) << name;
            EXPECT_LE(blocks, 32) << name;
        }
    }
}

// A short run: two levels of three colours from small searches.
GeneratorSettings shortRun() {
    GeneratorSettings settings;
    settings.seed = 11;
    settings.colours = 3;
    settings.count = 2;
    settings.attempts = 40;
    // A small board limit keeps each search short; candidates whose search stops at the limit are
    // simply not kept.
    settings.limits.maxBoards = 20000;
    return settings;
}

// Two runs with the same settings must agree in rows, solution, attempt number and score, so
// generation depends only on the seed.
TEST(GenerateLevels, GivesTheSameLevelsForTheSameSeed) {
    GeneratorSettings settings = shortRun();
    const auto first = generateLevels(settings);
    const auto second = generateLevels(settings);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].rows, second[i].rows);
        EXPECT_EQ(first[i].solution, second[i].solution);
        EXPECT_EQ(first[i].attempt, second[i].attempt);
        EXPECT_EQ(first[i].rating.score, second[i].rating.score);
        // Every kept level needs at least minMoves in its shortest solution.
        EXPECT_GE(first[i].rating.moves, settings.minMoves);
    }
    settings.seed = 12;
    // A different seed must change at least the first level drawn.
    EXPECT_NE(generateLevels(settings)[0].rows, first[0].rows);
}

// A kept level is rated from the search that decided to keep it, also when it was lengthened by
// climbing: its solution and rating are those a search of its own rows gives.
TEST(GenerateLevels, RatesEachKeptLevelAsASearchOfItsRowsDoes) {
    GeneratorSettings settings = shortRun();
    settings.minMoves = 10;
    settings.maxMoves = 14;
    // With climbSteps a candidate shorter than minMoves can be changed step by step until its
    // solution falls between 10 and 14 moves.
    settings.climbSteps = 30;
    const auto kept = generateLevels(settings);
    ASSERT_EQ(kept.size(), 2u);
    // Candidate 1 has a 9-move solution as drawn: it is kept only after climbing.
    EXPECT_EQ(kept[0].attempt, 1);
    for (const GeneratedLevel& level : kept) {
        // The kept rows are searched afresh with the same limits the generator used, so the two
        // ratings can be compared exactly.
        const RatedLevel rated = rateLevel(level.rows, settings.limits);
        ASSERT_TRUE(rated.rating) << level.attempt;
        EXPECT_EQ(level.solution, rated.search.solution) << level.attempt;
        // The whole rating is compared, every figure at once, not only the score.
        EXPECT_TRUE(level.rating == *rated.rating) << level.attempt;
        EXPECT_GT(level.rating.solutions, 0) << level.attempt;
    }
}

// Renaming colours or mirroring left to right gives the same canonical form, so levels that are
// alike can be found as duplicates.
TEST(CanonicalForm, IsTheSameForRenamedColoursAndMirrorImages) {
    const LevelRows level{"xxxxxxxxxx", "xxxxxxxxxx", "xxxba  xxx", "xxxxx  xxx",
                          "xxx    xxx", "xxxa  bxxx", "xxxxabxxxx", "xxxxxxxxxx"};
    LevelRows renamed = level;
    for (std::string& row : renamed) {
        // Swaps 'a' for 'g' and 'b' for 'c', leaving walls and free cells as they are.
        for (char& code : row) code = code == 'a' ? 'g' : code == 'b' ? 'c' : code;
    }
    LevelRows mirrored = level;
    // Reversing each row mirrors the level left to right.
    for (std::string& row : mirrored) row = std::string(row.rbegin(), row.rend());
    LevelRows other = level;
    // Swapping these two cells keeps two or three blocks of each colour but moves them, so a form
    // that only counted blocks would wrongly match.
    other[5][3] = 'b';
    other[6][5] = 'a';
    EXPECT_EQ(canonicalForm(renamed), canonicalForm(level));
    EXPECT_EQ(canonicalForm(mirrored), canonicalForm(level));
    EXPECT_NE(canonicalForm(other), canonicalForm(level));
}

}  // namespace
}  // namespace brolk
