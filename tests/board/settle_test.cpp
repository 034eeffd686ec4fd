// Settling: the fall of the moved block, the cross-shaped group search, the cascade of loose
// blocks, and the exact order of pauses, repaints and cleared cells.
#include <gtest/gtest.h>

#include <random>

#include "board/move.h"
#include "board/rules.h"
#include "board_fixture.h"

namespace brolk {
namespace {

using testing::boardOf;
using testing::RecordingView;
using testing::Rows;
using testing::rowsOf;

using Steps = std::vector<std::string>;

// The "a" at (5, 3) and the "b" at (4, 3) sit on walls, with three "a"s and three "b"s spread
// below them. The four moves in the playback test clear all of them.
const Rows kLevel1 = {"xxxxxxxxxx", "xxxxxxxxxx", "xxxba  xxx", "xxxxx  xxx",
                      "xxx    xxx", "xxxa  bxxx", "xxxxabxxxx", "xxxxxxxxxx"};

// Plays the first move of the given text on the state and returns every view step the move caused,
// in order.
Steps playMove(GameState& state, const std::string& move) {
    RecordingView view;
    playStoredMove(state, view, *parseMove(move, 0));
    return view.steps;
}

TEST(SolutionPlayback, Level1PlaysEachFallPauseAndClearingInOrder) {
    GameState state = boardOf(kLevel1);
    // For "53r", the "a" steps to (6, 3) with a repaint and a pause. It then falls through rows 4,
    // 5 and 6, with a pause and a repaint for each row, and stops on the "b" at (6, 7); no group
    // forms.
    EXPECT_EQ(playMove(state, "53r"), (Steps{"repaint", "pause 50", "pause 50", "repaint",
                                             "pause 50", "repaint", "pause 50", "repaint"}));
    // The "a" steps to (5, 6), joining the "a" at (4, 6) in its row and the one at (5, 7) below
    // it. The three are cleared column by column, followed by one repaint.
    EXPECT_EQ(playMove(state, "66l"),
              (Steps{"repaint", "pause 50", "clear 4 6", "clear 5 6", "clear 5 7", "repaint"}));
    // The "b" moves from (4, 3) to (5, 3), which has a wall below, so no fall follows.
    EXPECT_EQ(playMove(state, "43r"), (Steps{"repaint", "pause 50"}));
    EXPECT_EQ(state.at(5, 3), 'b');
    // The same "b" steps to (6, 3), falls three rows onto the "b" at (6, 7), and clears together
    // with it and the "b" at (7, 6).
    EXPECT_EQ(playMove(state, "53r"),
              (Steps{"repaint", "pause 50", "pause 50", "repaint", "pause 50", "repaint",
                     "pause 50", "repaint", "clear 6 6", "clear 6 7", "clear 7 6", "repaint"}));
    EXPECT_EQ(CountBlocks(state), 0);
    EXPECT_EQ(state.SelCol, 0);
    EXPECT_EQ(state.SelRow, 0);
}

// In the first pass, the "a" at (5, 6) still rests on the "d" at (5, 7). It becomes loose only
// after that "d" is cleared, so a second pass is needed to drop it and the other "a".
TEST(SolutionPlayback, Level2CascadeNeedsTheSecondPass) {
    GameState state = boardOf({"xxxxxxxxxx", "xxxxxxxxxx", "xxx     xx", "xxx  a  xx", "xxx  c  xx",
                               "xxx ad  xx", "xxx dc cxx", "xxxxxxxxxx"});
    const Steps expected = {
        "repaint",   "pause 50",                                         // c steps right
        "pause 50",  "repaint",   "pause 50",  "repaint",                // and falls to (7, 7)
        "clear 6 7", "clear 7 7", "clear 8 7", "repaint",                // its row vanishes
        "pause 50",  "repaint",                                          // pass 1: a to (6, 5)
        "pause 50",  "repaint",   "clear 5 7", "clear 6 7", "repaint",   // d to (6, 7) vanishes
        "pause 50",  "repaint",                                          // pass 2: a to (5, 7)
        "pause 50",  "repaint",                                          // a to (6, 6)
        "pause 50",  "repaint",   "clear 5 7", "clear 6 7", "repaint"};  // a to (6, 7) vanishes
    EXPECT_EQ(playMove(state, "65r"), expected);
    EXPECT_EQ(CountBlocks(state), 0);
}

// One case holds the board, the start cell handed to ClearGroup and the expected clear steps in
// order.
struct GroupCase {
    const char* name;
    Rows rows;
    int col, row;
    Steps clears;
};

class ClearGroupCase : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ClearGroupCase, ClearsExactlyTheCrossInScanOrder) {
    const GroupCase& tc = GetParam();
    GameState state = boardOf(tc.rows);
    RecordingView view;
    // (0, 0) is passed as the excluded cell, the value the random test below uses when nothing is
    // excluded.
    ClearGroup(state, view, tc.col, tc.row, 0, 0);
    EXPECT_EQ(view.clears(), tc.clears);
    // One repaint after the last cleared cell, none when nothing vanished.
    EXPECT_EQ(view.steps.size(), tc.clears.size() + (tc.clears.empty() ? 0 : 1));
    // Each reported cell must be empty afterwards. sscanf reads back the column and row that
    // RecordingView wrote.
    for (const auto& step : view.clears()) {
        int c = 0, r = 0;
        std::sscanf(step.c_str(), "clear %d %d", &c, &r);
        EXPECT_EQ(state.at(c, r), ' ') << step;
    }
}

// Only runs along the start cell's row and column join. A same-coloured block beside the run but
// off that cross, as in the L case, stays, and a gap, a wall or another colour ends a run. A lone
// start cell clears nothing, while two in a row are enough. Cells clear column by column and top
// to bottom within a column, and columns 1 and 10 take part when they hold blocks.
INSTANTIATE_TEST_SUITE_P(
    Groups, ClearGroupCase,
    ::testing::Values(
        GroupCase{"LoneBlockStays",
                  {"xxxxxxxxxx", "x        x", "x        x", "x        x", "x        x",
                   "x   ab   x", "xxxxxxxxxx", "xxxxxxxxxx"},
                  5,
                  6,
                  {}},
        GroupCase{"TwoAreEnough",
                  {"xxxxxxxxxx", "x        x", "x        x", "x        x", "x        x",
                   "x   aa   x", "xxxxxxxxxx", "xxxxxxxxxx"},
                  5,
                  6,
                  {"clear 5 6", "clear 6 6"}},
        GroupCase{"CornerOfAnLIsNotJoined",
                  {"xxxxxxxxxx", "x        x", "x        x", "x        x", "x  a     x",
                   "x  aa    x", "xxxxxxxxxx", "xxxxxxxxxx"},
                  5,
                  6,
                  {"clear 4 6", "clear 5 6"}},
        GroupCase{"GapEndsTheRun",
                  {"xxxxxxxxxx", "x        x", "x        x", "x        x", "x        x",
                   "x aa a   x", "xxxxxxxxxx", "xxxxxxxxxx"},
                  3,
                  6,
                  {"clear 3 6", "clear 4 6"}},
        GroupCase{"WallEndsTheRun",
                  {"xxxxxxxxxx", "x        x", "x        x", "x        x", "x        x",
                   "x aaxa   x", "xxxxxxxxxx", "xxxxxxxxxx"},
                  3,
                  6,
                  {"clear 3 6", "clear 4 6"}},
        GroupCase{"OtherColourEndsTheRun",
                  {"xxxxxxxxxx", "x        x", "x        x", "x        x", "x        x",
                   "x aaba   x", "xxxxxxxxxx", "xxxxxxxxxx"},
                  3,
                  6,
                  {"clear 3 6", "clear 4 6"}},
        GroupCase{"CrossIsClearedColumnByColumn",
                  {"xxxxxxxxxx", "x        x", "x  c     x", "x  c     x", "x cccc   x",
                   "x ab     x", "xxxxxxxxxx", "xxxxxxxxxx"},
                  4,
                  5,
                  {"clear 3 5", "clear 4 3", "clear 4 4", "clear 4 5", "clear 5 5", "clear 6 5"}},
        GroupCase{"RunsReachThePlayfieldEdges",
                  {"xxxxxxxxxx", "dddddddddd", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                   "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx"},
                  10,
                  2,
                  {"clear 1 2", "clear 2 2", "clear 3 2", "clear 4 2", "clear 5 2", "clear 6 2",
                   "clear 7 2", "clear 8 2", "clear 9 2", "clear 10 2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The group search as the ten neighbour-to-neighbour sweeps along the start cell's row and
// column; the fast search must mark exactly the same cells.
Marks sweptMarks(const GameState& state, int col, int row, int exclCol, int exclRow) {
    // Marks are indexed by cellIndex. The start cell is marked before the first sweep, so it
    // always counts.
    Marks marks{};
    marks[cellIndex(col, row)] = 1;
    const char colour = state.at(col, row);
    // A cell joins when it has the start cell's colour and is not the excluded cell. Walls and
    // empty cells differ from a block's colour, so they end a run.
    auto joins = [&](int c, int r) {
        return state.at(c, r) == colour && !(c == exclCol && r == exclRow);
    };
    // Rightward and downward spread finishes within one sweep, since a cell marked at step k is
    // checked again at step k + 1. Leftward and upward spread advances one cell per sweep, so ten
    // sweeps cover the nine steps a ten-cell row can need.
    for (int sweep = 0; sweep < 10; ++sweep) {
        for (int k = 1; k <= 9; ++k) {
            // k runs from 1 to 9 to compare every neighbouring pair among columns 1 to 10. The row
            // loop below does the same for rows 1 to 8.
            if (marks[cellIndex(k, row)] && joins(k + 1, row)) marks[cellIndex(k + 1, row)] = 1;
            if (marks[cellIndex(k + 1, row)] && joins(k, row)) marks[cellIndex(k, row)] = 1;
        }
        for (int r = 1; r <= 7; ++r) {
            if (marks[cellIndex(col, r)] && joins(col, r + 1)) marks[cellIndex(col, r + 1)] = 1;
            if (marks[cellIndex(col, r + 1)] && joins(col, r)) marks[cellIndex(col, r)] = 1;
        }
    }
    return marks;
}

TEST(ClearGroup, MarksWhatTheNeighbourSweepsMarkOnRandomBoards) {
    std::mt19937 random(7);
    // Of the eight codes, two are empty, one is a wall, two are "a" and three are "b", so "b" runs
    // of varied length with all kinds of breaks occur.
    const std::string codes = "  xaabbb";
    for (int trial = 0; trial < 20000; ++trial) {
        GameState state;
        clearBoard(state);
        for (int c = 1; c <= kColumns; ++c) {
            for (int r = 1; r <= kRows; ++r) state.at(c, r) = codes[random() % codes.size()];
        }
        const int col = 1 + random() % kColumns, row = 1 + random() % kRows;
        // The start is forced to "b" so the search always begins on a block.
        state.at(col, row) = 'b';
        const bool exclude = random() % 2;
        int exclCol = exclude ? 1 + random() % kColumns : 0;
        int exclRow = exclude ? 1 + random() % kRows : 0;
        // An excluded cell equal to the start is turned into (0, 0), meaning no exclusion.
        if (exclCol == col && exclRow == row) exclCol = exclRow = 0;
        const Marks expected = sweptMarks(state, col, row, exclCol, exclRow);
        SilentView view;
        const int count = ClearGroup(state, view, col, row, exclCol, exclRow);
        // ClearGroup leaves its marks in state.MatchMarks, so they are compared whole with the
        // marks from the sweeps.
        ASSERT_EQ(state.MatchMarks, expected) << "trial " << trial;
        int marked = 0;
        for (auto mark : expected) marked += mark;
        // The returned count equals the number of marked cells, start included. So it is at least
        // 1 even when a lone block clears nothing.
        ASSERT_EQ(count, marked);
    }
}

TEST(Nachrutschen, LooseBlockVanishesWithItsColourInTheNextColumnOnTheWayDown) {
    GameState state = boardOf({"xxxxxxxxxx", "x  c     x", "x        x", "x   c    x", "x   x    x",
                               "x  b     x", "x  x     x", "xxxxxxxxxx"});
    RecordingView view;
    nachrutschen(state, view);
    // The c passes row 4 beside the c at (5, 4) and both vanish there, although (4, 5) was
    // still empty below it; the b it would have landed on stays.
    EXPECT_EQ(view.steps, (Steps{"pause 50", "repaint", "pause 50", "repaint", "clear 4 4",
                                 "clear 5 4", "repaint"}));
    // The two pause and repaint pairs are the steps to rows 3 and 4. The clears of (4, 4) and (5,
    // 4) and one repaint follow.
    EXPECT_EQ(rowsOf(state), (Rows{"xxxxxxxxxx", "x        x", "x        x", "x        x",
                                   "x   x    x", "x  b     x", "x  x     x", "xxxxxxxxxx"}));
}

// Row 8 is the last row, so a block there has no cell below it to fall into, and no step is
// recorded.
TEST(Nachrutschen, RowEightNeverFalls) {
    GameState state = boardOf({"xxxxxxxxxx", "x        x", "x        x", "x        x", "x        x",
                               "x        x", "x        x", "  a       "});
    RecordingView view;
    nachrutschen(state, view);
    EXPECT_TRUE(view.steps.empty());
    EXPECT_EQ(state.at(3, 8), 'a');
}

TEST(Nachrutschen, StackOfLooseBlocksSettlesOnePerPass) {
    GameState state = boardOf({"xxxxxxxxxx", "x  a     x", "x  b     x", "x  c     x", "x        x",
                               "x        x", "x        x", "xxxxxxxxxx"});
    SilentView view;
    nachrutschen(state, view);
    // The three loose blocks keep their order, and each ends three rows lower, with the "c" on the
    // wall row.
    EXPECT_EQ(rowsOf(state), (Rows{"xxxxxxxxxx", "x        x", "x        x", "x        x",
                                   "x  a     x", "x  b     x", "x  c     x", "xxxxxxxxxx"}));
}

TEST(Nachrutschen, LeavesTheDraggedBlocksRowAndColumnAlone) {
    // The dragged "a" hangs at (5, 4). The "b" in its row over a hole stays; the "d" in its
    // column stays; the "a" falling in column 6 stops in its row and does not clear it.
    GameState state = boardOf({"xxxxxxxxxx", "x   da   x", "x        x", "x b a    x", "x        x",
                               "x        x", "x        x", "xxxxxxxxxx"});
    state.SelCol = 5;
    state.SelRow = 4;
    state.Dragging = true;
    RecordingView view;
    nachrutschen(state, view);
    // The two pause and repaint pairs are the "a" in column 6 falling from row 2 to row 4.
    EXPECT_EQ(view.steps, (Steps{"pause 50", "repaint", "pause 50", "repaint"}));
    EXPECT_EQ(rowsOf(state), (Rows{"xxxxxxxxxx", "x   d    x", "x        x", "x b aa   x",
                                   "x        x", "x        x", "x        x", "xxxxxxxxxx"}));
}

// The selected "b" at (4, 3) rests on a wall, so settling records no view step but still ends the
// drag and resets the selection.
TEST(SettleMove, DeselectsEvenWhenNothingHappens) {
    GameState state = boardOf(kLevel1);
    state.SelCol = 4;
    state.SelRow = 3;
    state.Dragging = true;
    RecordingView view;
    SettleMove(state, view);
    EXPECT_TRUE(view.steps.empty());
    EXPECT_FALSE(state.Dragging);
    EXPECT_EQ(state.SelCol, 0);
    EXPECT_EQ(state.SelRow, 0);
    EXPECT_EQ(rowsOf(state), kLevel1);
}

TEST(SettleMove, CornerBlockOfAnLFallsAndStays) {
    // The "a" at (5, 3) is released and falls to (5, 6); (4, 6) is in line with it, (4, 5)
    // touches that line only around the corner.
    GameState state = boardOf({"xxxxxxxxxx", "x        x", "x   a    x", "x        x", "x  a     x",
                               "x  a     x", "xxxxxxxxxx", "xxxxxxxxxx"});
    state.SelCol = 5;
    state.SelRow = 3;
    state.Dragging = true;
    RecordingView view;
    SettleMove(state, view);
    EXPECT_EQ(view.clears(), (Steps{"clear 4 6", "clear 5 6"}));
    // After the clear, the "a" at (4, 5) is loose, falls into (4, 6), and stays there alone.
    EXPECT_EQ(rowsOf(state), (Rows{"xxxxxxxxxx", "x        x", "x        x", "x        x",
                                   "x        x", "x  a     x", "xxxxxxxxxx", "xxxxxxxxxx"}));
}

// Walls and empty cells count 0, while the thirteen letters "a" to "m" inside the playfield all
// count.
TEST(CountBlocks, CountsEveryBlockLetterAndNothingElse) {
    GameState walls = boardOf({"xxxxxxxxxx", "x        x", "x        x", "x        x", "x        x",
                               "x        x", "x        x", "xxxxxxxxxx"});
    EXPECT_EQ(CountBlocks(walls), 0);
    GameState letters = boardOf({"xxxxxxxxxx", "xabcdefghx", "xijklm   x", "x        x",
                                 "x        x", "x        x", "x        x", "xxxxxxxxxx"});
    letters.at(0, 3) = 'a';  // border cells never count
    EXPECT_EQ(CountBlocks(letters), 13);
}

}  // namespace
}  // namespace brolk
