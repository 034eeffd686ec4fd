// One move of a block, as solutions store it and the demonstration plays it: reading it from a
// solution (leniently, as the demonstration does, or strictly, as the catalogue demands), writing
// it, whether it can be played, the moves a board allows, and playing one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/board.h"

namespace brolk {

// The block at (col, row) goes sideways to column `target`. A move read from a solution always
// goes one column; "53r" is the block at column 5, row 3 going right.
struct Move {
    int col = 0;
    int row = 0;
    int target = 0;
    bool operator==(const Move&) const = default;
};

// Move k (0-based) of a solution string, read as the demonstration reads it: nothing when the
// string holds no such move or its characters do not name a column ("0"-"9", "A") and a row
// digit; any direction but "l" goes right.
std::optional<Move> parseMove(std::string_view solution, int k);

// Number of moves in a solution string (its length div 3).
int stepCount(std::string_view solution);

// Whether three characters are a move as the catalogue stores it: a column "1"-"9" or "A", a
// row "1"-"8" and "l" or "r".
bool isCatalogueMove(std::string_view text);

// Whether a whole solution is a non-empty sequence of such moves with nothing between them.
bool isCatalogueSolution(std::string_view solution);

// The move as the catalogue writes it.
std::string moveText(const Move& move);

// Whether the move can be played as stored: its cell holds a block and its target is a free
// playfield cell one column beside it.
bool isLegal(const GameState& state, const Move& move);

// Calls f(Move) for every legal move of the board, in board order: columns left to right, rows
// top down, the move to the left first.
template <typename F>
void forEachLegalMove(const GameState& state, F&& f) {
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            if (!isBlock(state.at(c, r))) continue;
            if (c > 1 && isFree(state.at(c - 1, r))) f(Move{c, r, c - 1});
            if (c < kColumns && isFree(state.at(c + 1, r))) f(Move{c, r, c + 1});
        }
    }
}

// Plays one move as the demonstration does: selects its cell, steps to the target with the
// player's sideways step if the target is a free playfield cell (repaint, then a 50 ms pause),
// and settles with SettleMove. A move whose cell holds no block moves nothing: it only ends a
// drag in progress and lets loose blocks settle.
void playStoredMove(GameState& state, BoardView& view, const Move& move);

}  // namespace brolk
