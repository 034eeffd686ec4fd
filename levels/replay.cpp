/*
 * Checks a level's stored solution by replaying it on a fresh board: every three-character move
 * must parse and be legal where it is played, and the board must be clear after the last move and
 * not before. It returns a description of the first problem found, or nothing when the solution
 * holds.
 */
#include "levels/replay.h"

#include "board/move.h"
#include "board/rules.h"

namespace brolk {

std::optional<std::string> solutionProblem(const LevelData& level) {
    const int steps = stepCount(level.solution);
    // An empty solution or one ending in a partial move is rejected before any replay.
    if (steps == 0 || level.solution.size() % 3 != 0) {
        return "the solution is not a sequence of three-character moves";
    }
    GameState state;
    placeLevel(state, level);
    SilentView view;
    for (int k = 0; k < steps; ++k) {
        const std::string text = level.solution.substr(static_cast<std::size_t>(k) * 3, 3);
        const auto move = parseMove(level.solution, k);
        if (!move || !isLegal(state, *move)) {
            return "move " + std::to_string(k + 1) + " (" + text + ") does not apply";
        }
        playStoredMove(state, view, *move);
        const int left = CountBlocks(state);
        // A board cleared early means the remaining moves would have nothing to act on.
        if (left == 0 && k + 1 < steps) {
            return "the board is clear after move " + std::to_string(k + 1) + " of " +
                   std::to_string(steps);
        }
        if (left > 0 && k + 1 == steps) {
            return std::to_string(left) + (left == 1 ? " block is" : " blocks are") +
                   " left after the last move";
        }
    }
    return std::nullopt;
}

}  // namespace brolk
