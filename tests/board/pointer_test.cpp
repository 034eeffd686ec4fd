// The player's move: pointer positions to cells, press, drag and release.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/pointer.h"
#include "board/rules.h"
#include "board_fixture.h"

namespace brolk {
namespace {

using testing::boardOf;
using testing::RecordingView;
using testing::Rows;
using testing::rowsOf;

// The main window's paint box: the board's top-left pixel is (72, 57).
constexpr int kW = 784;
// The board is 640 by 512 pixels (ten 64-pixel columns, eight rows) centred in the window: (784 -
// 640) / 2 = 72 and (627 - 512) / 2 = 57 after truncation.
constexpr int kH = 627;
constexpr int kX0 = 72;
constexpr int kY0 = 57;

// The centre of a cell.
int xOf(int col) {
    // Adding half of a 64-pixel cell to the top-left corner gives the centre. Row 1 is only a
    // placeholder here, as just x is used.
    return CellTopLeft(col, 1, kW, kH).x + 32;
}
int yOf(int row) {
    return CellTopLeft(1, row, kW, kH).y + 32;
}

// Each coordinate is (window - board) / 2 with C++ integer division. For x, 639 - 640 = -1 gives
// 0, and 630 - 640 = -10 gives -5.
TEST(BoardOrigin, CentresTheBoardTruncatingTowardZero) {
    EXPECT_EQ(BoardOrigin(784, 627).x, 72);
    EXPECT_EQ(BoardOrigin(784, 627).y, 57);
    EXPECT_EQ(BoardOrigin(639, 511).x, 0);  // (-1) div 2 is 0, not -1
    EXPECT_EQ(BoardOrigin(639, 511).y, 0);
    EXPECT_EQ(BoardOrigin(630, 512).x, -5);
}

// The cell is offset / 64 + 1, with division truncating toward zero. So offsets -1 to -63 still
// give column 1, -64 and -127 give 0, and -128 gives -1. Offset 640 is one past column 10, and 512
// one past row 8.
TEST(CellAtPixel, TruncatesOffsetsTowardZero) {
    struct Case {
        int offset;
        int cell;
    };
    const Case columns[] = {{0, 1},  {63, 1},  {64, 2},  {639, 10}, {640, 11},
                            {-1, 1}, {-63, 1}, {-64, 0}, {-127, 0}, {-128, -1}};
    for (const Case& c : columns) {
        EXPECT_EQ(CellAtPixel(kX0 + c.offset, kY0, kW, kH).col, c.cell) << c.offset;
        EXPECT_EQ(CellAtPixel(kX0, kY0 + c.offset, kW, kH).row, c.cell) << c.offset;
    }
    EXPECT_EQ(CellAtPixel(kX0 + 10, kY0 + 511, kW, kH), (Cell{1, 8}));
    EXPECT_EQ(CellAtPixel(kX0 + 10, kY0 + 512, kW, kH), (Cell{1, 9}));
}

// The top-left pixel of every cell maps back to that cell, and so does the pixel 63 to the right
// and below. The pixel just before it maps to the previous cell, except beside column or row 1.
TEST(CellTopLeft, IsTheFirstPixelOfItsCellAndTheLastOneBeforeIsTheCellBefore) {
    EXPECT_EQ(CellTopLeft(1, 1, kW, kH).x, kX0);
    EXPECT_EQ(CellTopLeft(1, 1, kW, kH).y, kY0);
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            const PixelPoint p = CellTopLeft(c, r, kW, kH);
            EXPECT_EQ(CellAtPixel(p.x, p.y, kW, kH), (Cell{c, r}));
            EXPECT_EQ(CellAtPixel(p.x + 63, p.y + 63, kW, kH), (Cell{c, r}));
            // Left of and above column and row 1, truncation keeps the pixel in them.
            EXPECT_EQ(CellAtPixel(p.x - 1, p.y, kW, kH), (Cell{std::max(c - 1, 1), r}));
            EXPECT_EQ(CellAtPixel(p.x, p.y - 1, kW, kH), (Cell{c, std::max(r - 1, 1)}));
        }
    }
}

// A "b" sits at (1, 3), and "a"s sit at (5, 1) and (10, 1), so a press just left of or above the
// board can land on a block.
const Rows kEdges = {"x   a    a", "x        x", "b        x", "x        x",
                     "x        x", "x        x", "x        x", "xxxxxxxxxb"};

TEST(Press, JustOutsideTheLeftAndTopEdgesPicksUpTheEdgeBlock) {
    struct Case {
        const char* name;
        int x, y;
        bool picks;
        Cell selected;
    };
    const Case cases[] = {
        {"1 px left", kX0 - 1, yOf(3), true, {1, 3}},
        {"63 px left", kX0 - 63, yOf(3), true, {1, 3}},
        {"64 px left", kX0 - 64, yOf(3), false, {0, 3}},
        {"1 px above", xOf(5), kY0 - 1, true, {5, 1}},
        {"63 px above", xOf(5), kY0 - 63, true, {5, 1}},
        {"64 px above", xOf(5), kY0 - 64, false, {5, 0}},
        {"right of the board", kX0 + 640, yOf(1), false, {11, 1}},
        {"below the board", xOf(10), kY0 + 512, false, {10, 9}},
    };
    // Truncation puts up to 63 pixels outside the left or top edge into column or row 1, so the
    // press picks up the edge block. The selection is recorded even when nothing is picked up, as
    // (0, 3) and (11, 1) show.
    for (const Case& c : cases) {
        GameState state = boardOf(kEdges);
        pressAt(state, c.x, c.y, kW, kH);
        EXPECT_EQ(state.Dragging, c.picks) << c.name;
        EXPECT_EQ((Cell{state.SelCol, state.SelRow}), c.selected) << c.name;
    }
}

// The "a" at (3, 6) and the "b" at (8, 6) stand on a solid wall row, so sideways moves in row 6
// cause no fall.
const Rows kPlain = {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                     "x        x", "x a    b x", "xxxxxxxxxx", "xxxxxxxxxx"};

// The pressed cell becomes the selection without starting a drag. After that, dragTo and releaseAt
// do nothing: no view step is recorded and the board is unchanged.
TEST(Press, OnAWallOrAnEmptyCellStartsNothing) {
    for (const Cell cell : {Cell{1, 6}, Cell{4, 6}}) {
        GameState state = boardOf(kPlain);
        RecordingView view;
        pressAt(state, xOf(cell.col), yOf(cell.row), kW, kH);
        EXPECT_FALSE(state.Dragging);
        EXPECT_EQ((Cell{state.SelCol, state.SelRow}), cell);
        EXPECT_EQ(dragTo(state, view, xOf(6), yOf(6), kW, kH), DragResult::Ignored);
        EXPECT_FALSE(releaseAt(state, view, xOf(6), yOf(6), kW, kH));
        EXPECT_TRUE(view.steps.empty());
        EXPECT_EQ(rowsOf(state), kPlain);
    }
}

// Once a drag is active, a press on an empty cell keeps the current selection, while a press on
// another block moves the selection there and the drag goes on.
TEST(Press, WhileDraggingOnlyAnotherBlockChangesTheSelection) {
    GameState state = boardOf(kPlain);
    pressAt(state, xOf(3), yOf(6), kW, kH);
    pressAt(state, xOf(5), yOf(6), kW, kH);  // empty: ignored
    EXPECT_EQ((Cell{state.SelCol, state.SelRow}), (Cell{3, 6}));
    pressAt(state, xOf(8), yOf(6), kW, kH);  // the "b": selected instead
    EXPECT_EQ((Cell{state.SelCol, state.SelRow}), (Cell{8, 6}));
    EXPECT_TRUE(state.Dragging);
}

TEST(Drag, AQuickMovementJumpsTheWholeWayOrNotAtAll) {
    const Rows open = {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                       "xxxxxxxxxx", "x a    b x", "xxxxxxxxxx", "xxxxxxxxxx"};
    GameState state = boardOf(open);
    RecordingView view;
    pressAt(state, xOf(3), yOf(6), kW, kH);
    // From column 3 to column 6 the block moves in a single dragTo call with a single repaint,
    // landing in the pointer's column.
    EXPECT_EQ(dragTo(state, view, xOf(6), yOf(6), kW, kH), DragResult::Moved);
    EXPECT_EQ(view.steps, (std::vector<std::string>{"repaint"}));
    EXPECT_EQ(state.at(6, 6), 'a');
    EXPECT_EQ(state.SelCol, 6);

    Rows walled = open;
    walled[5][4] = 'x';  // a wall at (5, 6)
    GameState blocked = boardOf(walled);
    RecordingView none;
    pressAt(blocked, xOf(3), yOf(6), kW, kH);
    // With a wall at column 5 the whole move is refused instead of stopping short, and the drag
    // stays active for a later pointer position.
    EXPECT_EQ(dragTo(blocked, none, xOf(6), yOf(6), kW, kH), DragResult::Ignored);
    EXPECT_EQ(rowsOf(blocked), walled);  // not even to column 4
    EXPECT_TRUE(none.steps.empty());
    EXPECT_TRUE(blocked.Dragging);
}

TEST(Drag, InTheOwnRowOntoAHoleEndsTheDragThere) {
    GameState state = boardOf(kPlain);
    RecordingView view;
    pressAt(state, xOf(3), yOf(6), kW, kH);
    EXPECT_EQ(dragTo(state, view, xOf(4), yOf(6), kW, kH), DragResult::Moved);  // no hole
    // Opening (5, 7) means a step into (5, 6) would leave the block over a hole.
    Rows holed = kPlain;
    holed[6][4] = ' ';  // (5, 7) open below (5, 6)
    GameState s = boardOf(holed);
    pressAt(s, xOf(3), yOf(6), kW, kH);
    // Reaching a hole in the block's own row returns Release instead of moving. The block moves
    // and falls only inside releaseAt.
    ASSERT_EQ(dragTo(s, view, xOf(5), yOf(6), kW, kH), DragResult::Release);
    EXPECT_EQ(s.at(3, 6), 'a');  // the caller releases at this point
    EXPECT_TRUE(releaseAt(s, view, xOf(5), yOf(6), kW, kH));
    EXPECT_EQ(s.at(5, 7), 'a');
    EXPECT_FALSE(releaseAt(s, view, xOf(5), yOf(6), kW, kH));  // the later release: nothing
}

TEST(Drag, OverAHoleFromAnotherRowHangsUntilTheRelease) {
    const Rows holed = {"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx",
                        "xxxxxxxxxx", "x a    b x", "xxxx xxxxx", "xxxxxxxxxx"};
    // Row 5 is all wall, and (5, 7) is the only hole in row 7.
    GameState state = boardOf(holed);
    RecordingView view;
    pressAt(state, xOf(3), yOf(6), kW, kH);
    // The pointer is on the wall row above; (5, 5) is no hole, so the block steps to column 5.
    EXPECT_EQ(dragTo(state, view, xOf(5), yOf(5), kW, kH), DragResult::Moved);
    EXPECT_EQ(state.at(5, 6), 'a');
    EXPECT_EQ(state.at(5, 7), ' ');  // hanging over the hole
    // The release lets the hanging block drop into the hole below it.
    EXPECT_TRUE(releaseAt(state, view, xOf(5), yOf(5), kW, kH));
    EXPECT_EQ(state.at(5, 7), 'a');
}

TEST(Drag, BlockOnTheDraggedOneFallsIntoTheGapAndStaysInItsRow) {
    const Rows tower = {"xxxxxxxxxx", "x        x", "x        x", "x a      x",
                        "x b      x", "x  x     x", "x        x", "xxxxxxxxxx"};
    // The "b" at (3, 5) is dragged onto the wall at (4, 6). The "a" standing on it drops into (3,
    // 5) at once, and the rest of its fall waits for the release, which takes it down to (3, 7).
    GameState state = boardOf(tower);
    RecordingView view;
    pressAt(state, xOf(3), yOf(5), kW, kH);
    ASSERT_EQ(dragTo(state, view, xOf(4), yOf(5), kW, kH), DragResult::Moved);
    EXPECT_EQ(state.at(3, 5), 'a');  // fell into the gap, stays although (3, 6) is empty
    EXPECT_EQ(state.at(3, 6), ' ');
    EXPECT_TRUE(releaseAt(state, view, xOf(4), yOf(5), kW, kH));
    EXPECT_EQ(rowsOf(state), (Rows{"xxxxxxxxxx", "x        x", "x        x", "x        x",
                                   "x  b     x", "x  x     x", "x a      x", "xxxxxxxxxx"}));
}

// Column 11 is past the board, so the block keeps column 4, the last one it reached. The release
// still ends the drag and resets the selection.
TEST(Release, OutsideTheBoardDropsInTheLastColumnReached) {
    GameState state = boardOf(kPlain);
    RecordingView view;
    pressAt(state, xOf(3), yOf(6), kW, kH);
    dragTo(state, view, xOf(4), yOf(6), kW, kH);
    EXPECT_TRUE(releaseAt(state, view, kX0 + 700, yOf(6), kW, kH));
    EXPECT_EQ(state.at(4, 6), 'a');
    EXPECT_FALSE(state.Dragging);
    EXPECT_EQ((Cell{state.SelCol, state.SelRow}), (Cell{0, 0}));
}

// releaseAt reports true for an active drag even when the block never moved. It records no view
// step when nothing on the board is loose.
TEST(Release, OnTheSameBlockWithoutAMoveChangesNothingOnASettledBoard) {
    GameState state = boardOf(kPlain);
    RecordingView view;
    pressAt(state, xOf(3), yOf(6), kW, kH);
    EXPECT_TRUE(releaseAt(state, view, xOf(3), yOf(6), kW, kH));
    EXPECT_TRUE(view.steps.empty());
    EXPECT_EQ(rowsOf(state), kPlain);
}

// When the selected cell no longer holds a block, dragTo returns Ignored and ends the drag. The
// later release then returns false, and the board stays as it was reloaded.
TEST(Drag, ADragWhoseCellWasReloadedAsAWallOrAnEmptyCellEndsWithoutMovingIt) {
    for (const char reloaded : {'x', ' '}) {
        GameState state = boardOf(kPlain);
        RecordingView view;
        pressAt(state, xOf(3), yOf(6), kW, kH);
        state.at(3, 6) = reloaded;  // a level load while the button is held
        const Rows before = rowsOf(state);
        EXPECT_EQ(dragTo(state, view, xOf(5), yOf(6), kW, kH), DragResult::Ignored);
        EXPECT_FALSE(state.Dragging);
        EXPECT_FALSE(releaseAt(state, view, xOf(5), yOf(6), kW, kH));
        EXPECT_EQ(rowsOf(state), before);
        EXPECT_TRUE(view.steps.empty());
    }
}

}  // namespace
}  // namespace brolk
