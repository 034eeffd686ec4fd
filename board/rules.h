// Settling after a move: the fall of the moved block, the group search and clearing, the fall
// of every other loose block, and the count of blocks left.
#pragma once

#include "board/board.h"

namespace brolk {

// Lets the block at (SelCol, SelRow) fall as far as it can; SelRow follows it.
void DropSelected(GameState& state, BoardView& view);

// Marks the cross of same-coloured cells through (col, row) in MatchMarks, never marking the
// excluded cell, and clears the marked cells with their animation when there are two or more.
// Pass exclCol = exclRow = 0 for no excluded cell. Returns the number of marked cells.
int ClearGroup(GameState& state, BoardView& view, int col, int row, int exclCol, int exclRow);

// Eight passes over the board letting loose blocks fall one cell at a time, clearing the groups
// they meet; the column and the row of (SelCol, SelRow) are left alone.
void nachrutschen(GameState& state, BoardView& view);

// The whole settling after a move: drop, group at the landing cell, deselect, nachrutschen.
void SettleMove(GameState& state, BoardView& view);

// Blocks left on the playfield.
int CountBlocks(const GameState& state);

}  // namespace brolk
