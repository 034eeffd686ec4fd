// The demonstration's single move: reading a stored move and playing it.
#include <gtest/gtest.h>

#include "board/move.h"
#include "board/rules.h"
#include "board_fixture.h"

namespace brolk {
namespace {

using testing::boardOf;
using testing::RecordingView;
using testing::Rows;
using testing::rowsOf;

// Move k starts at character 3k: "53r66l" with k = 1 reads "66l", which gives column 6, row 6 and
// target 5, one column to the left. "A" reads as column 10.
TEST(Move, ReadsColumnRowAndDirection) {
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
        const auto move = parseMove(c.solution, c.k);
        ASSERT_TRUE(move) << c.solution;
        EXPECT_EQ(move->col, c.col) << c.solution;
        EXPECT_EQ(move->row, c.row) << c.solution;
        EXPECT_EQ(move->target, c.target) << c.solution;
    }
}

// Only whole three-character moves count: "53r6" has no second move, and stepCount gives 2 for
// seven characters. "B" and "+" are refused where "A" is taken.
TEST(Move, NothingBeyondTheLastMoveOrForCharactersThatAreNoNumber) {
    EXPECT_FALSE(parseMove("53r", 1));
    EXPECT_FALSE(parseMove("53r6", 1));
    EXPECT_FALSE(parseMove("", 0));
    EXPECT_FALSE(parseMove("B3r", 0));
    EXPECT_FALSE(parseMove("5+r", 0));
    EXPECT_EQ(stepCount("53r66l4"), 2);
}

// The strict form wants exactly three characters: a column from "1" to "9" or "A", a row such as 1
// or 8 (0 and 9 are refused), and a lowercase "l" or "r". moveText turns each accepted move back
// into the same text.
TEST(Move, CatalogueFormIsStrictAndWritesBack) {
    for (const char* text : {"12r", "A5l", "98l", "11r"}) {
        EXPECT_TRUE(isCatalogueMove(text)) << text;
        EXPECT_EQ(moveText(*parseMove(text, 0)), text);
    }
    // The demonstration reads these; the catalogue refuses them.
    for (const char* text : {"03r", "19r", "10r", "53x", "53R", "53", "53rr"}) {
        EXPECT_FALSE(isCatalogueMove(text)) << text;
    }
    // A catalogue solution must be non-empty and consist of whole moves only, each in the strict
    // form; "53r66" ends in a partial move and "53r6xl" has a bad direction.
    EXPECT_TRUE(isCatalogueSolution("53r66l"));
    EXPECT_FALSE(isCatalogueSolution(""));
    EXPECT_FALSE(isCatalogueSolution("53r66"));
    EXPECT_FALSE(isCatalogueSolution("53r6xl"));
}

// A source needs a block and its target a free cell inside columns 1 to 10. "26l" hits a wall,
// "26r" hits the "b", "18l" and "A8r" leave the playfield, "16l" starts on a wall, and "56r" and
// "55r" start on empty cells. The expected text lists the moves by column, then row, then left
// before right.
TEST(Move, IsLegalWhenABlockHasAFreePlayfieldCellBeside) {
    const Rows rows = {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                       "x        x", "xab   c  x", "xxxxxxxxxx", "b        a"};
    const GameState state = boardOf(rows);
    std::string legal;
    forEachLegalMove(state, [&](const Move& move) {
        EXPECT_TRUE(isLegal(state, move));
        legal += moveText(move);
    });
    EXPECT_EQ(legal, "18r36r76l76rA8l");
    for (const char* text : {"26l", "26r", "56r", "16l", "18l", "A8r", "55r"}) {
        EXPECT_FALSE(isLegal(state, *parseMove(text, 0))) << text;
    }
}

const Rows kBoard = {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                     "x        x", "x a  b   x", "xxxxxxxxxx", "xxxxxxxxxx"};

// The "a" steps onto (4, 6), which rests on the wall row, so one repaint and one pause are all the
// view sees, and the selection is reset.
TEST(PlayStoredMove, StepsOneColumnThenPausesAndSettles) {
    GameState state = boardOf(kBoard);
    RecordingView view;
    playStoredMove(state, view, *parseMove("36r", 0));
    EXPECT_EQ(view.steps, (std::vector<std::string>{"repaint", "pause 50"}));
    EXPECT_EQ(state.at(4, 6), 'a');
    EXPECT_EQ((std::pair{state.SelCol, state.SelRow}), (std::pair{0, 0}));
}

// The first two moves leave the "a" at (2, 6) and the "b" at (5, 6). The last move is refused
// because its target is occupied.
TEST(PlayStoredMove, TakenTargetMovesNothingSideways) {
    GameState state = boardOf(kBoard);
    RecordingView view;
    playStoredMove(state, view, *parseMove("36l", 0));
    playStoredMove(state, view, *parseMove("66l", 0));
    EXPECT_EQ(rowsOf(state), (Rows{"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                                   "x        x", "xa  b    x", "xxxxxxxxxx", "xxxxxxxxxx"}));
    state.at(3, 6) = 'c';
    playStoredMove(state, view, *parseMove("26r", 0));  // (3, 6) is taken
    EXPECT_EQ(state.at(2, 6), 'a');
}

TEST(PlayStoredMove, NeverMovesAWallOrAnEmptyCellButEndsADrag) {
    const Rows hanging = {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                          "x  a     x", "x        x", "xxxxxxxxxx", "xxxxxxxxxx"};
    // No source here holds a block, so nothing moves sideways. The call still ends the drag and
    // lets the held block fall from (4, 5) to (4, 6).
    for (const char* move : {"16r", "26r", "90r"}) {
        GameState state = boardOf(hanging);
        state.SelCol = 4;  // a drag in progress holds the "a" over the hole
        state.SelRow = 5;
        state.Dragging = true;
        RecordingView view;
        playStoredMove(state, view, *parseMove(move, 0));
        EXPECT_FALSE(state.Dragging) << move;
        EXPECT_EQ((std::pair{state.SelCol, state.SelRow}), (std::pair{0, 0})) << move;
        EXPECT_EQ(state.at(1, 6), 'x') << move;
        EXPECT_EQ(state.at(4, 6), 'a') << move;  // the dragged block settled
    }
}

}  // namespace
}  // namespace brolk
