// Boards drawn as eight row strings, and a view that records every visible step.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/board.h"

namespace brolk::testing {

using Rows = std::array<std::string, kRows>;

inline GameState boardOf(const Rows& rows) {
    GameState state;
    clearBoard(state);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) state.at(c, r) = rows[r - 1].at(c - 1);
    }
    return state;
}

inline Rows rowsOf(const GameState& state) {
    Rows rows;
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) rows[r - 1] += state.at(c, r);
    }
    return rows;
}

// Records "repaint", "pause 50" and "clear C R" in order.
class RecordingView : public BoardView {
public:
    void repaint() override { steps.push_back("repaint"); }
    void pause(int ms) override { steps.push_back("pause " + std::to_string(ms)); }
    void animateCellClear(int col, int row) override {
        steps.push_back("clear " + std::to_string(col) + " " + std::to_string(row));
    }
    // Only the cleared cells, in animation order.
    std::vector<std::string> clears() const {
        std::vector<std::string> out;
        for (const auto& step : steps) {
            if (step.starts_with("clear")) out.push_back(step);
        }
        return out;
    }
    std::vector<std::string> steps;
};

}  // namespace brolk::testing
