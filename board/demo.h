// One move of the solution demonstration: a one-column sideways step and the settling.
#pragma once

#include <optional>
#include <string_view>

#include "board/board.h"

namespace brolk {

// A stored move: the block at (col, row) goes one column to `target`.
struct StoredMove {
    int col = 0;
    int row = 0;
    int target = 0;
};

// Move k (0-based) of a solution string, or nothing when the string holds no such move or its
// characters do not name a column ("1"-"9", "A") and a row digit.
std::optional<StoredMove> storedMove(std::string_view solution, int k);

// Number of moves in a solution string (its length div 3).
int stepCount(std::string_view solution);

// Plays one stored move: selects its cell, steps one column sideways if the target is free
// (repaint, then a 50 ms pause), and settles with SettleMove. A move whose cell holds no block
// moves nothing: it only ends a drag in progress and lets loose blocks settle.
void playStoredMove(GameState& state, BoardView& view, const StoredMove& move);

}  // namespace brolk
