// What the built-in catalogue holds: the fixed levels, the facts every level keeps, and stored
// solutions that clear their boards through the game's own rules.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "given_levels.h"
#include "levels/generator.h"
#include "levels/rating.h"
#include "levels/replay.h"

namespace brolk {
namespace {

// The 280 levels are parsed only once and cached in a function-local static that all tests here
// share.
const std::vector<LevelData>& catalogue() {
    static const std::vector<LevelData> levels = allLevels(builtInCatalogue());
    return levels;
}

// Only block codes are counted, and the set keeps each colour once however many blocks it has.
int colourCount(const LevelData& level) {
    std::set<char> colours;
    for (const std::string& row : level.rows) {
        for (char code : row) {
            if (isBlock(code)) colours.insert(code);
        }
    }
    return static_cast<int>(colours.size());
}

TEST(Catalogue, Has280LevelsIn2802Lines) {
    // The 2802 lines are the count line, 280 levels of 10 lines each, and one closing line.
    EXPECT_EQ(builtInCatalogue().size(), 2802u);
    EXPECT_EQ(builtInCatalogue().front(), "280");
    EXPECT_EQ(catalogue().size(), 280u);
}

TEST(Catalogue, HoldsTheFixedLevelsExactlyWithTheirSolutions) {
    for (const LevelData& given : testing::givenLevels()) {
        // Level numbers start at 1, so level n sits at index n - 1.
        const LevelData& level = catalogue()[given.number - 1];
        EXPECT_EQ(level.rows, given.rows) << "level " << given.number;
        EXPECT_EQ(level.solution, given.solution) << "level " << given.number;
    }
}

TEST(Catalogue, EveryStoredSolutionClearsItsBoardWithItsLastMove) {
    for (const LevelData& level : catalogue()) {
        EXPECT_EQ(solutionProblem(level), std::nullopt) << "level " << level.number;
    }
}

TEST(Catalogue, EveryLevelIsWalledInAndHoldsOnlyCatalogueCodes) {
    for (const LevelData& level : catalogue()) {
        const std::string name = "level " + std::to_string(level.number);
        EXPECT_EQ(level.rows[0], "xxxxxxxxxx") << name;
        EXPECT_EQ(level.rows[7], "xxxxxxxxxx") << name;
        for (const std::string& row : level.rows) {
            for (char code : row)
                EXPECT_TRUE(isFree(code) || isWall(code) || (code >= 'a' && code <= 'h')) << name;
            // Level 59 alone may lack side walls; the check after the loop requires that it, and
            // only it, has a move in column '1' or 'A'.
            if (level.number == 59) continue;
            EXPECT_EQ(row.front(), kWall) << name;
            EXPECT_EQ(row.back(), kWall) << name;
        }
        bool outerColumns = false;
        for (int k = 0; k < stepCount(level.solution); ++k) {
            // Each move takes three characters, and its first one names the column.
            const char col = level.solution[static_cast<std::size_t>(k) * 3];
            outerColumns = outerColumns || col == '1' || col == 'A';
        }
        EXPECT_EQ(outerColumns, level.number == 59) << name;
    }
}

TEST(Catalogue, EveryLevelHas6To32BlocksAndEveryColourTwice) {
    for (const LevelData& level : catalogue()) {
        std::map<char, int> count;
        int blocks = 0;
        for (const std::string& row : level.rows) {
            for (char code : row) {
                if (isBlock(code)) ++count[code], ++blocks;
            }
        }
        EXPECT_GE(blocks, 6) << "level " << level.number;
        EXPECT_LE(blocks, 32) << "level " << level.number;
        // Every colour must appear at least twice, so that no block is left without another block
        // of its colour.
        for (const auto& [code, n] : count) EXPECT_GE(n, 2) << "level " << level.number;
    }
}

TEST(Catalogue, HasTheWantedNumberOfLevelsForEachNumberOfColours) {
    std::map<int, int> levels;
    for (const LevelData& level : catalogue()) ++levels[colourCount(level)];
    // The counts add up to 4 + 20 + 73 + 109 + 36 + 19 + 19 = 280, so every level is covered.
    EXPECT_EQ(levels,
              (std::map<int, int>{{2, 4}, {3, 20}, {4, 73}, {5, 109}, {6, 36}, {7, 19}, {8, 19}}));
}

TEST(Catalogue, SolutionsHave3To40MovesWithTheExtremesOnlyWhereWanted) {
    for (const LevelData& level : catalogue()) {
        const int moves = stepCount(level.solution);
        const std::string name = "level " + std::to_string(level.number);
        // Only levels 2 and 48 may be solved in 3 moves, and only level 262 takes the maximum of
        // 40.
        EXPECT_EQ(moves == 3, level.number == 2 || level.number == 48) << name;
        EXPECT_EQ(moves == 40, level.number == 262) << name;
        EXPECT_GE(moves, 3) << name;
        EXPECT_LE(moves, 40) << name;
    }
}

TEST(Catalogue, EveryLevelStartsAtRestWithNoBlockBesideOneOfItsColour) {
    for (const LevelData& level : catalogue()) {
        GameState state;
        placeLevel(state, level);
        for (int c = 1; c <= kColumns; ++c) {
            for (int r = 1; r <= kRows; ++r) {
                const char code = state.at(c, r);
                if (!isBlock(code)) continue;
                const std::string where = "level " + std::to_string(level.number) + " at " +
                                          std::to_string(c) + "," + std::to_string(r);
                // At rest means that no block stands directly above a free cell; rows 1 to 8 are
                // checked, and the row below row 8 is not looked at.
                EXPECT_FALSE(r < kRows && isFree(state.at(c, r + 1))) << where;
                // Checking only the right-hand and lower neighbours covers every adjacent pair
                // once; at the edges these reads reach the border column 11 or row 9.
                EXPECT_NE(state.at(c + 1, r), code) << where;
                EXPECT_NE(state.at(c, r + 1), code) << where;
            }
        }
    }
}

TEST(Catalogue, NoTwoLevelsAreAlikeNotEvenMirrored) {
    std::map<std::string, int> seen;
    for (const LevelData& level : catalogue()) {
        // canonicalForm maps a level and its mirror image to the same key, so a failed insertion
        // means a repeat, and at->second names the earlier level.
        const auto [at, inserted] = seen.emplace(canonicalForm(level.rows), level.number);
        EXPECT_TRUE(inserted) << "level " << level.number << " is like level " << at->second;
    }
}

TEST(Catalogue, TheFirstLevelsAreShortAndShowACascadeAndALineOfThree) {
    bool cascade = false, lineOfThree = false;
    for (int n = 1; n <= 9; ++n) {
        const RatedLevel rated = rateLevel(catalogue()[n - 1].rows);
        ASSERT_TRUE(rated.rating) << "level " << n;
        // Level 3 may need up to 14 moves; the other first nine levels may need at most 8.
        EXPECT_LE(rated.rating->moves, n == 3 ? 14 : 8) << "level " << n;
        // Among levels 1 to 9, at least one must clear two or more groups at once and at least one
        // must have a line of three or more.
        cascade = cascade || rated.rating->mostGroups >= 2;
        lineOfThree = lineOfThree || rated.rating->longestLine >= 3;
    }
    EXPECT_TRUE(cascade);
    EXPECT_TRUE(lineOfThree);
}

}  // namespace
}  // namespace brolk
