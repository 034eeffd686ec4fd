#include "board/pointer.h"

#include "board/rules.h"

namespace brolk {

PixelPoint BoardOrigin(int boxWidth, int boxHeight) {
    // C++ integer division truncates toward zero, as the board geometry requires.
    return {(boxWidth - kBoardPixelWidth) / 2, (boxHeight - kBoardPixelHeight) / 2};
}

Cell CellAtPixel(int x, int y, int boxWidth, int boxHeight) {
    const PixelPoint origin = BoardOrigin(boxWidth, boxHeight);
    // Truncation makes offsets -1..-63 land in column (row) 1, not 0.
    return {(x - origin.x) / kCellPixels + 1, (y - origin.y) / kCellPixels + 1};
}

PixelPoint CellTopLeft(PixelPoint origin, int col, int row) {
    return {origin.x + kCellPixels * (col - 1), origin.y + kCellPixels * (row - 1)};
}

PixelPoint CellTopLeft(int col, int row, int boxWidth, int boxHeight) {
    return CellTopLeft(BoardOrigin(boxWidth, boxHeight), col, row);
}

bool ShiftSelected(GameState& state, BoardView& view, int col) {
    const int step = col > state.SelCol ? 1 : -1;
    for (int c = state.SelCol + step; c != col + step; c += step) {
        if (!isFree(state.at(c, state.SelRow))) return false;
    }
    state.at(col, state.SelRow) = state.at(state.SelCol, state.SelRow);
    state.at(state.SelCol, state.SelRow) = kFree;
    state.SelCol = col;
    view.repaint();
    return true;
}

void pressAt(GameState& state, int x, int y, int boxWidth, int boxHeight) {
    const Cell cell = CellAtPixel(x, y, boxWidth, boxHeight);
    const bool onBlock = onPlayfield(cell.col, cell.row) && isBlock(state.at(cell.col, cell.row));
    if (state.Dragging && !onBlock) return;
    state.SelCol = cell.col;
    state.SelRow = cell.row;
    if (onBlock) state.Dragging = true;
}

namespace {

// A level loaded while the button is held (a button worked from the keyboard) leaves the drag
// naming a cell of the new board, which may be a wall or empty: such a drag ends here, so that
// nothing but a block is ever moved.
bool dragHoldsBlock(GameState& state) {
    if (onPlayfield(state.SelCol, state.SelRow) && isBlock(state.at(state.SelCol, state.SelRow))) {
        return true;
    }
    state.Dragging = false;
    return false;
}

}  // namespace

DragResult dragTo(GameState& state, BoardView& view, int x, int y, int boxWidth, int boxHeight) {
    if (!state.Dragging || !dragHoldsBlock(state)) return DragResult::Ignored;
    const Cell cell = CellAtPixel(x, y, boxWidth, boxHeight);
    if (!onPlayfield(cell.col, cell.row) || cell.col == state.SelCol) return DragResult::Ignored;
    // Row 8's cell below is the blank border row, so an empty cell there always ends the drag.
    if (isFree(state.at(cell.col, cell.row)) && isFree(state.at(cell.col, cell.row + 1))) {
        return DragResult::Release;
    }
    if (!ShiftSelected(state, view, cell.col)) return DragResult::Ignored;
    nachrutschen(state, view);
    return DragResult::Moved;
}

bool releaseAt(GameState& state, BoardView& view, int x, int y, int boxWidth, int boxHeight) {
    if (!state.Dragging || !dragHoldsBlock(state)) return false;
    const Cell cell = CellAtPixel(x, y, boxWidth, boxHeight);
    if (onPlayfield(cell.col, cell.row) && cell.col != state.SelCol) {
        ShiftSelected(state, view, cell.col);
    }
    SettleMove(state, view);
    return true;
}

}  // namespace brolk
