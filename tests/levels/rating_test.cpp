// The rating: what the search sees of known levels, and how the score ranks them.
#include <gtest/gtest.h>

#include "given_levels.h"
#include "levels/rating.h"

namespace brolk {
namespace {

TEST(Rating, CountsTheShortestSolutionsAndWhatTheyShow) {
    const auto levels = testing::givenLevels();
    const RatedLevel level1 = rateLevel(levels[0].rows);
    const RatedLevel level2 = rateLevel(levels[1].rows);
    ASSERT_TRUE(level1.rating && level2.rating);
    EXPECT_EQ(level1.rating->moves, 4);
    EXPECT_EQ(level1.rating->solutions, 6);
    EXPECT_EQ(level1.rating->mostGroups, 1);
    // Level 2's one shortest solution ends in a cascade of three groups, one a line of three.
    EXPECT_EQ(level2.rating->moves, 3);
    EXPECT_EQ(level2.rating->solutions, 1);
    EXPECT_EQ(level2.rating->mostGroups, 3);
    EXPECT_EQ(level2.rating->longestLine, 3);
}

// The figures of levels 1 and 2 to two decimals, as the level tool prints them.
TEST(Rating, GivesTheFiguresOfTheFirstTwoLevels) {
    const struct {
        int level;
        double score, breadth, traps, firstTrap, deadShare;
    } cases[] = {{1, 4.63, 0.85, 0.43, 0.67, 0.40}, {2, 6.67, 1.26, 0.89, 0.90, 0.57}};
    const auto levels = testing::givenLevels();
    for (const auto& c : cases) {
        const RatedLevel rated = rateLevel(levels[c.level - 1].rows);
        ASSERT_TRUE(rated.rating) << c.level;
        const Rating& r = *rated.rating;
        EXPECT_NEAR(r.score, c.score, 0.005) << c.level;
        EXPECT_NEAR(r.breadth, c.breadth, 0.005) << c.level;
        EXPECT_NEAR(r.traps, c.traps, 0.005) << c.level;
        EXPECT_NEAR(r.firstTrap, c.firstTrap, 0.005) << c.level;
        EXPECT_NEAR(r.deadShare, c.deadShare, 0.005) << c.level;
    }
}

TEST(Rating, RanksALongNarrowLevelAboveShortOnes) {
    const auto levels = testing::givenLevels();
    const double level1 = rateLevel(levels[0].rows).rating->score;
    const double level2 = rateLevel(levels[1].rows).rating->score;
    const double level3 = rateLevel(levels[2].rows).rating->score;
    EXPECT_GT(level3, level1);
    EXPECT_GT(level3, level2);
}

TEST(Rating, GivesNoneWithoutAProvenShortestSolution) {
    const LevelRows lone{"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxx    xxx",
                         "xxx    xxx", "xxx   cxxx", "xxxab abxx", "xxxxxxxxxx"};
    EXPECT_FALSE(rateLevel(lone).rating);
    SolverLimits tight;
    tight.maxBoards = 100;
    EXPECT_FALSE(rateLevel(testing::givenLevels()[2].rows, tight).rating);
}

}  // namespace
}  // namespace brolk
