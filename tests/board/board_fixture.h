// Boards drawn as eight row strings, and a view that records every visible step.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/rows.h"

namespace brolk::testing {

using ::brolk::Rows;

inline GameState boardOf(const Rows& rows) {
    GameState state;
    placeRows(state, rows);
    return state;
}

inline Rows rowsOf(const GameState& state) {
    return playfieldRows(state);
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
