// Every level whose layout is fixed is solved by its stored solution through the game's rules.
#include <gtest/gtest.h>

#include "board/rules.h"
#include "given_levels.h"
#include "levels/replay.h"

namespace brolk {
namespace {

// solutionProblem gives no message only when every move applies and the board becomes empty
// exactly on the last one.
TEST(GivenLevels, StoredSolutionClearsTheBoardWithItsLastMove) {
    for (const LevelData& level : testing::givenLevels()) {
        EXPECT_EQ(solutionProblem(level), std::nullopt) << "level " << level.number;
    }
}

// placeLevel shifts each cell one column right and one row down, so rows[1][0] lands at (1, 2) and
// rows[4][9] at (10, 5). The outer columns 0 and 11 stay free even beside these edge blocks.
TEST(GivenLevels, Level59KeepsItsEdgeBlocksInsideThePlayfield) {
    LevelData level59 = testing::givenLevels()[4];
    GameState state;
    placeLevel(state, level59);
    EXPECT_EQ(state.at(1, 2), 'b');
    EXPECT_EQ(state.at(10, 5), 'g');
    EXPECT_EQ(state.at(10, 6), 'e');
    for (int r = 0; r <= 9; ++r) {
        EXPECT_EQ(state.at(0, r), ' ');
        EXPECT_EQ(state.at(11, r), ' ');
    }
}

TEST(SolutionProblem, NamesTheMoveThatFails) {
    LevelData level1 = testing::givenLevels()[0];
    level1.solution = "53r66l43r";
    // Stopping after three of level 1's four moves leaves blocks on the board.
    EXPECT_EQ(solutionProblem(level1), "3 blocks are left after the last move");
    level1.solution = "53r66l43r53r43r";
    // A fifth move after the board is already clear is reported too.
    EXPECT_EQ(solutionProblem(level1), "the board is clear after move 4 of 5");
    // Turning the first move from right to left makes it illegal, and the message names both its
    // number and its text.
    level1.solution = "53l66l43r53r";
    EXPECT_EQ(solutionProblem(level1), "move 1 (53l) does not apply");
}

}  // namespace
}  // namespace brolk
