// The board grid, its cell codes and the state of the block under the player's hand.
#pragma once

#include <array>
#include <cstdint>

namespace brolk {

// Playfield columns 1..10 and rows 1..8, inside a border of blank cells (column 0 and 11,
// row 0 and 9). Cell (c, r) is element c * 10 + r, so the cells of a column follow each other.
constexpr int kColumns = 10;
constexpr int kRows = 8;
constexpr int kGridCells = 120;
constexpr int kCellPixels = 64;
constexpr int kBoardPixelWidth = kColumns * kCellPixels;  // 640
constexpr int kBoardPixelHeight = kRows * kCellPixels;    // 512

constexpr int cellIndex(int col, int row) {
    return col * 10 + row;
}

// The only tests the rules ever apply to a cell code.
constexpr char kFree = ' ';
constexpr char kWall = 'x';
constexpr bool isFree(char code) {
    return code == kFree;
}
constexpr bool isBlock(char code) {
    return code >= 'a' && code <= 'm';
}
constexpr bool isWall(char code) {
    return code == kWall;
}

constexpr bool onPlayfield(int col, int row) {
    return col >= 1 && col <= kColumns && row >= 1 && row <= kRows;
}

using Grid = std::array<char, kGridCells>;
using Marks = std::array<std::uint8_t, kGridCells>;

// Everything the rules read and write. The game owns one; tests and the solver make their own.
struct GameState {
    Grid Board{};        // all 0 bytes until the first level load
    Marks MatchMarks{};  // the latest group search
    int SelCol = 0;      // selected block; 0 and 0 when none
    int SelRow = 0;
    bool Dragging = false;

    char& at(int col, int row) { return Board[cellIndex(col, row)]; }
    char at(int col, int row) const { return Board[cellIndex(col, row)]; }
};

// Blanks the whole grid, border included.
inline void clearBoard(GameState& state) {
    state.Board.fill(kFree);
}

// What the rules show while they run. The window paints and sleeps; the solver does nothing;
// tests record the sequence of steps.
class BoardView {
public:
    virtual ~BoardView() = default;
    virtual void repaint() = 0;
    virtual void pause(int milliseconds) = 0;
    virtual void animateCellClear(int col, int row) = 0;
};

// A view that shows nothing: for the solver, the level tool and benchmarks.
class SilentView final : public BoardView {
public:
    void repaint() override {}
    void pause(int) override {}
    void animateCellClear(int, int) override {}
};

constexpr int kStepPauseMs = 50;

}  // namespace brolk
