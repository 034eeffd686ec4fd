// The demonstration's move for the solver: the same board as playStoredMove leaves, played on
// the grid alone. Nothing is shown, nothing but the board is copied or kept, and the group
// search reads its four runs straight off the grid. playStoredMove stays the reference; a
// randomized test holds the two equal, board for board and cleared cell for cleared cell.
#pragma once

#include <vector>

#include "board/board.h"
#include "board/move.h"

namespace brolk {

// Plays a legal move (isLegal) on a board whose border cells are free, as playStoredMove with a
// view that shows nothing would. With `cleared`, appends the grid index of every cell that
// vanishes, in the order playStoredMove animates them.
void playSearchMove(Grid& board, const Move& move, std::vector<int>* cleared = nullptr);

}  // namespace brolk
