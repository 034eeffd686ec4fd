#include "board/move.h"

#include <cstdlib>

#include "board/pointer.h"
#include "board/rules.h"

namespace brolk {

namespace {

// Column 10 is written "A"; the demonstration reads "0" as column 0, which holds no block.
std::optional<int> columnOf(char text) {
    if (text == 'A') return 10;
    if (text >= '0' && text <= '9') return text - '0';
    return std::nullopt;
}

}  // namespace

std::optional<Move> parseMove(std::string_view solution, int k) {
    const std::size_t at = static_cast<std::size_t>(k) * 3;
    if (k < 0 || at + 3 > solution.size()) return std::nullopt;
    const auto col = columnOf(solution[at]);
    const char rowChar = solution[at + 1];
    if (!col || rowChar < '0' || rowChar > '9') return std::nullopt;
    const int target = solution[at + 2] == 'l' ? *col - 1 : *col + 1;
    return Move{*col, rowChar - '0', target};
}

int stepCount(std::string_view solution) {
    return static_cast<int>(solution.size() / 3);
}

bool isCatalogueMove(std::string_view text) {
    if (text.size() != 3) return false;
    const auto col = columnOf(text[0]);
    const bool colOk = col && *col >= 1;
    const bool rowOk = text[1] >= '1' && text[1] <= '8';
    return colOk && rowOk && (text[2] == 'l' || text[2] == 'r');
}

bool isCatalogueSolution(std::string_view solution) {
    if (solution.empty() || solution.size() % 3 != 0) return false;
    for (std::size_t at = 0; at < solution.size(); at += 3) {
        if (!isCatalogueMove(solution.substr(at, 3))) return false;
    }
    return true;
}

std::string moveText(const Move& move) {
    std::string text;
    text += move.col == 10 ? 'A' : static_cast<char>('0' + move.col);
    text += static_cast<char>('0' + move.row);
    text += move.target < move.col ? 'l' : 'r';
    return text;
}

bool isLegal(const GameState& state, const Move& move) {
    return onPlayfield(move.col, move.row) && onPlayfield(move.target, move.row) &&
           std::abs(move.target - move.col) == 1 && isBlock(state.at(move.col, move.row)) &&
           isFree(state.at(move.target, move.row));
}

void playStoredMove(GameState& state, BoardView& view, const Move& move) {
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
    // A one-column step tests only its target cell: the player's path test for one column.
    const bool onBoard = move.target >= 1 && move.target <= kColumns && move.target != move.col;
    if (onBoard && ShiftSelected(state, view, move.target)) view.pause(kStepPauseMs);
    SettleMove(state, view);
}

}  // namespace brolk
