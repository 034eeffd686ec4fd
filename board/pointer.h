// The player's move as functions of pointer positions: press, drag and release on a paint box
// of a given size. The window's mouse handlers are thin wrappers around these.
#pragma once

#include "board/board.h"

namespace brolk {

struct Cell {
    int col = 0;
    int row = 0;
    bool operator==(const Cell&) const = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// Top-left pixel of the board in a paint box of the given size; divisions truncate toward 0.
PixelPoint BoardOrigin(int boxWidth, int boxHeight);

// The cell under pixel (x, y) of the paint box; may lie outside the playfield.
Cell CellAtPixel(int x, int y, int boxWidth, int boxHeight);

// The top-left pixel of cell (col, row) of a board whose top-left pixel is `origin`.
PixelPoint CellTopLeft(PixelPoint origin, int col, int row);

// The top-left pixel of cell (col, row) in a paint box of the given size: the inverse of
// CellAtPixel.
PixelPoint CellTopLeft(int col, int row, int boxWidth, int boxHeight);

// Moves the selected block sideways to `col` if the whole way there is free; repaints then.
bool ShiftSelected(GameState& state, BoardView& view, int col);

// Press: selects the cell under the pointer and starts a drag when it holds a block.
void pressAt(GameState& state, int x, int y, int boxWidth, int boxHeight);

enum class DragResult {
    Ignored,  // not dragging, off the board, same column, or the way is blocked
    Moved,    // the block moved sideways and the board settled around it
    Release,  // the pointer is over a hole: the caller must run the release at this point
};

// Drag: slides the held block to the pointer's column. A drag whose cell no longer holds a block
// (the level was loaded meanwhile) ends without moving anything. Returns Release when the pointer
// is over an empty cell with an empty cell below it; the caller then runs its release handler.
DragResult dragTo(GameState& state, BoardView& view, int x, int y, int boxWidth, int boxHeight);

// Release: last sideways step to the pointer's column, then SettleMove. Returns false (and does
// nothing but end it) when no drag was in progress or its cell no longer holds a block; on true the
// caller tests CountBlocks for completion.
bool releaseAt(GameState& state, BoardView& view, int x, int y, int boxWidth, int boxHeight);

}  // namespace brolk
