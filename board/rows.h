// The playfield drawn as eight row strings of ten cell codes, top row first: how the catalogue
// stores a level and how tests draw a board. The one conversion between the two.
#pragma once

#include <array>
#include <string>

#include "board/board.h"

namespace brolk {

using Rows = std::array<std::string, kRows>;

// Blanks the whole grid, border included, and copies the 80 playfield cells of the rows.
inline void placeRows(GameState& state, const Rows& rows) {
    clearBoard(state);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) state.at(c, r) = rows[r - 1].at(c - 1);
    }
}

// The playfield as eight row strings.
inline Rows playfieldRows(const GameState& state) {
    Rows rows;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) rows[r - 1] += state.at(c, r);
    }
    return rows;
}

}  // namespace brolk
