// The demonstration's single move: reading a stored move and playing it.
#include <gtest/gtest.h>

#include "board/demo.h"
#include "board/rules.h"
#include "board_fixture.h"

namespace brolk {
namespace {

using testing::boardOf;
using testing::RecordingView;
using testing::Rows;
using testing::rowsOf;

// Each move takes three characters, so move k starts at character 3k: "53r66l" with k = 1 reads
// "66l", which gives column 6, row 6 and a target one column to the left, 5. The column letter "A"
// reads as 10, so "A5l" targets column 9.
TEST(StoredMove, ReadsColumnRowAndDirection) {
    struct Case {
        const char* solution;
        int k;
        int col, row, target;
    };
    const Case cases[] = {
        {"53r66l", 0, 5, 3, 6}, {"53r66l", 1, 6, 6, 5}, {"A5l", 0, 10, 5, 9},
        {"12r", 0, 1, 2, 2},    {"34?", 0, 3, 4, 4},  // anything but "l" goes right
    };
    for (const Case& c : cases) {
        const auto move = storedMove(c.solution, c.k);
        ASSERT_TRUE(move) << c.solution;
        EXPECT_EQ(move->col, c.col) << c.solution;
        EXPECT_EQ(move->row, c.row) << c.solution;
        EXPECT_EQ(move->target, c.target) << c.solution;
    }
}

// A move needs all three of its characters. "53r6" has only one character past the first move, so
// k = 1 yields nothing, and stepCount counts seven characters as two whole moves. "B" and "+" are
// refused as column or row, while "A" is accepted above.
TEST(StoredMove, NothingBeyondTheLastMoveOrForCharactersThatAreNoNumber) {
    EXPECT_FALSE(storedMove("53r", 1));
    EXPECT_FALSE(storedMove("53r6", 1));
    EXPECT_FALSE(storedMove("", 0));
    EXPECT_FALSE(storedMove("B3r", 0));
    EXPECT_FALSE(storedMove("5+r", 0));
    EXPECT_EQ(stepCount("53r66l4"), 2);
}

const Rows kBoard = {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                     "x        x", "x a  b   x", "xxxxxxxxxx", "xxxxxxxxxx"};

// The "a" at (3, 6) steps to (4, 6) and stands on the wall row, so only the step's repaint and one
// 50 ms pause are recorded.
TEST(PlayStoredMove, StepsOneColumnThenPausesAndSettles) {
    GameState state = boardOf(kBoard);
    RecordingView view;
    playStoredMove(state, view, *storedMove("36r", 0));
    EXPECT_EQ(view.steps, (std::vector<std::string>{"repaint", "pause 50"}));
    EXPECT_EQ(state.at(4, 6), 'a');
    EXPECT_EQ((std::pair{state.SelCol, state.SelRow}), (std::pair{0, 0}));
}

// After "36l" and "66l" the "a" sits at (2, 6) and the "b" at (5, 6). The third move is refused
// because its target holds a block, so the "a" stays where it was.
TEST(PlayStoredMove, TakenTargetMovesNothingSideways) {
    GameState state = boardOf(kBoard);
    RecordingView view;
    playStoredMove(state, view, *storedMove("36l", 0));
    playStoredMove(state, view, *storedMove("66l", 0));
    EXPECT_EQ(rowsOf(state), (Rows{"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                                   "x        x", "xa  b    x", "xxxxxxxxxx", "xxxxxxxxxx"}));
    state.at(3, 6) = 'c';
    playStoredMove(state, view, *storedMove("26r", 0));  // (3, 6) is taken
    EXPECT_EQ(state.at(2, 6), 'a');
}

TEST(PlayStoredMove, NeverMovesAWallOrAnEmptyCellButEndsADrag) {
    const Rows hanging = {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                          "x  a     x", "x        x", "xxxxxxxxxx", "xxxxxxxxxx"};
    // None of these sources holds a block, so nothing steps sideways. Each call still ends the
    // drag, resets the selection and lets the held "a" drop from (4, 5) into (4, 6).
    for (const char* move : {"16r", "26r", "90r"}) {
        GameState state = boardOf(hanging);
        state.SelCol = 4;  // a drag in progress holds the "a" over the hole
        state.SelRow = 5;
        state.Dragging = true;
        RecordingView view;
        playStoredMove(state, view, *storedMove(move, 0));
        EXPECT_FALSE(state.Dragging) << move;
        EXPECT_EQ((std::pair{state.SelCol, state.SelRow}), (std::pair{0, 0})) << move;
        EXPECT_EQ(state.at(1, 6), 'x') << move;
        EXPECT_EQ(state.at(4, 6), 'a') << move;  // the dragged block settled
    }
}

}  // namespace
}  // namespace brolk
