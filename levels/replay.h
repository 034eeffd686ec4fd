// Playing a stored solution from a level's start, as the demonstration plays it.
#pragma once

#include <optional>
#include <string>

#include "board/board.h"
#include "levels/catalogue.h"

namespace brolk {

// Plays the whole solution with a view that shows nothing. Returns a description of the first
// problem: a move that does not apply, a board cleared before the last move, or blocks left
// after it. Nothing when the solution clears the board with its last move.
std::optional<std::string> solutionProblem(const LevelData& level);

}  // namespace brolk
