#include "board/rules.h"

#include <algorithm>

namespace brolk {

void DropSelected(GameState& state, BoardView& view) {
    while (state.SelRow < kRows && isFree(state.at(state.SelCol, state.SelRow + 1))) {
        state.at(state.SelCol, state.SelRow + 1) = state.at(state.SelCol, state.SelRow);
        state.at(state.SelCol, state.SelRow) = kFree;
        ++state.SelRow;
        view.pause(kStepPauseMs);
        view.repaint();
    }
}

namespace {

// Removes the marked playfield cells column by column, each with its animation, then repaints.
void clearMarkedCells(GameState& state, BoardView& view) {
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            if (state.MatchMarks[cellIndex(c, r)]) {
                state.at(c, r) = kFree;
                view.animateCellClear(c, r);
            }
        }
    }
    view.repaint();
}

}  // namespace

int ClearGroup(GameState& state, BoardView& view, int col, int row, int exclCol, int exclRow) {
    state.MatchMarks.fill(0);
    state.MatchMarks[cellIndex(col, row)] = 1;
    const char colour = state.at(col, row);
    const int excluded = cellIndex(exclCol, exclRow);
    // The group is a cross: the unbroken runs of the colour from the start cell along its row
    // and along its column, stopped by any other code, the excluded cell or the playfield edge.
    // (This marks exactly what repeated neighbour-to-neighbour sweeps along the row and the
    // column would.)
    auto joins = [&](int c, int r) {
        const int i = cellIndex(c, r);
        return state.Board[i] == colour && i != excluded;
    };
    int count = 1;
    auto markRun = [&](int dc, int dr) {
        for (int c = col + dc, r = row + dr; onPlayfield(c, r) && joins(c, r); c += dc, r += dr) {
            state.MatchMarks[cellIndex(c, r)] = 1;
            ++count;
        }
    };
    markRun(-1, 0);
    markRun(1, 0);
    markRun(0, -1);
    markRun(0, 1);
    if (count > 1) clearMarkedCells(state, view);
    return count;
}

namespace {

// Whether a visit of the column would let a block fall: a block over a free cell in rows 1..7,
// outside the skipped row. Nothing in a column changes during its visit until one of its blocks
// falls, so a column without one can be passed over. Tested without branches: it is the
// question asked most often while a solver searches.
bool hasLooseBlock(const GameState& state, int col, int skippedRow) {
    const char* cells = &state.Board[cellIndex(col, 0)];
    unsigned loose = 0;
    for (int k = 1; k < kRows; ++k) {
        loose |= static_cast<unsigned>(isBlock(cells[k])) &
                 static_cast<unsigned>(isFree(cells[k + 1])) &
                 static_cast<unsigned>(k != skippedRow);
    }
    return loose != 0;
}

}  // namespace

void nachrutschen(GameState& state, BoardView& view) {
    for (int pass = 0; pass < 8; ++pass) {
        bool moved = false;
        for (int j = 1; j <= kColumns; ++j) {
            if (j == state.SelCol || !hasLooseBlock(state, j, state.SelRow)) continue;
            for (int k = 1; k < kRows; ++k) {
                if (k == state.SelRow) continue;
                if (!isBlock(state.at(j, k)) || !isFree(state.at(j, k + 1))) continue;
                state.at(j, k + 1) = state.at(j, k);
                state.at(j, k) = kFree;
                view.pause(kStepPauseMs);
                view.repaint();
                ClearGroup(state, view, j, k + 1, state.SelCol, state.SelRow);
                moved = true;
            }
        }
        // A pass that moves nothing leaves the board as it found it, and so would every
        // further pass: stopping here shows exactly what the remaining passes would show.
        if (!moved) return;
    }
}

void SettleMove(GameState& state, BoardView& view) {
    state.Dragging = false;
    DropSelected(state, view);
    ClearGroup(state, view, state.SelCol, state.SelRow, 0, 0);
    state.SelCol = 0;
    state.SelRow = 0;
    nachrutschen(state, view);
}

int CountBlocks(const GameState& state) {
    int blocks = 0;
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) blocks += isBlock(state.at(c, r));
    }
    return blocks;
}

}  // namespace brolk
