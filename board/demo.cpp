#include "board/demo.h"

#include "board/rules.h"

namespace brolk {

std::optional<StoredMove> storedMove(std::string_view solution, int k) {
    const std::size_t at = static_cast<std::size_t>(k) * 3;
    if (k < 0 || at + 3 > solution.size()) return std::nullopt;
    const char colChar = solution[at];
    const char rowChar = solution[at + 1];
    int col = 0;
    if (colChar == 'A') {
        col = 10;
    } else if (colChar >= '0' && colChar <= '9') {
        col = colChar - '0';
    } else {
        return std::nullopt;
    }
    if (rowChar < '0' || rowChar > '9') return std::nullopt;
    // Any direction but "l" goes right.
    const int target = solution[at + 2] == 'l' ? col - 1 : col + 1;
    return StoredMove{col, rowChar - '0', target};
}

int stepCount(std::string_view solution) {
    return static_cast<int>(solution.size() / 3);
}

void playStoredMove(GameState& state, BoardView& view, const StoredMove& move) {
    state.SelCol = move.col;
    state.SelRow = move.row;
    if (!onPlayfield(move.col, move.row) || !isBlock(state.at(move.col, move.row))) {
        // Only a board changed under a running demonstration gets here: never move a wall or
        // an empty cell, but end the drag the tick interrupts and let its block settle.
        state.Dragging = false;
        state.SelCol = 0;
        state.SelRow = 0;
        nachrutschen(state, view);
        return;
    }
    const int target = move.target;
    if (target >= 1 && target <= kColumns && target != state.SelCol &&
        isFree(state.at(target, state.SelRow))) {
        state.at(target, state.SelRow) = state.at(state.SelCol, state.SelRow);
        state.at(state.SelCol, state.SelRow) = kFree;
        state.SelCol = target;
        view.repaint();
        view.pause(kStepPauseMs);
    }
    SettleMove(state, view);
}

}  // namespace brolk
