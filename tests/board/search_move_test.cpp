// The solver's move against the demonstration's: on random boards and random walks, both leave
// the same board and clear the same cells in the same order.
#include <gtest/gtest.h>

#include <random>

#include "board/move.h"
#include "board/search_move.h"
#include "board_fixture.h"

namespace brolk {
namespace {

using testing::boardOf;
using testing::Rows;
using testing::rowsOf;

// Collects the cleared cells as grid indices.
class ClearedCells final : public BoardView {
public:
    void repaint() override {}
    void pause(int) override {}
    void animateCellClear(int col, int row) override { cells.push_back(cellIndex(col, row)); }
    std::vector<int> cells;
};

// A playfield of walls, free cells and blocks of a few colours, loose blocks included, so that
// falls, groups, cascades and blocks left hanging all occur.
GameState randomBoard(std::mt19937& random) {
    GameState state;
    clearBoard(state);
    const int colours = 2 + static_cast<int>(random() % 4);
    const char first = static_cast<char>('a' + random() % 9);  // reaches "m"
    const int walls = static_cast<int>(random() % 30);
    const int blocks = 30 + static_cast<int>(random() % 50);
    for (int c = 1; c <= kColumns; ++c) {
        for (int r = 1; r <= kRows; ++r) {
            const int roll = static_cast<int>(random() % 100);
            if (roll < walls) {
                state.at(c, r) = kWall;
            } else if (roll < walls + blocks * (100 - walls) / 100) {
                state.at(c, r) = static_cast<char>(first + random() % colours);
            }
        }
    }
    return state;
}

std::vector<Move> legalMovesOf(const GameState& state) {
    std::vector<Move> moves;
    forEachLegalMove(state, [&](const Move& move) { moves.push_back(move); });
    return moves;
}

// Plays the move both ways from the same board; false (with a failure) when they differ.
bool sameResult(const GameState& before, const Move& move, GameState& after) {
    ClearedCells view;
    after = before;
    playStoredMove(after, view, move);
    Grid fast = before.Board;
    std::vector<int> cleared;
    playSearchMove(fast, move, &cleared);
    GameState fastState = before;
    fastState.Board = fast;
    if (fast == after.Board && cleared == view.cells) return true;
    EXPECT_EQ(rowsOf(fastState), rowsOf(after))
        << "from\n"
        << ::testing::PrintToString(rowsOf(before)) << "\nmove " << moveText(move);
    EXPECT_EQ(cleared, view.cells) << "move " << moveText(move);
    return false;
}

TEST(SearchMove, LeavesTheBoardAndClearsTheCellsOfTheDemonstrationMove) {
    std::mt19937 random(20261217);
    int boards = 0, moves = 0, clearedCells = 0;
    for (int walk = 0; walk < 40000; ++walk) {
        GameState state = randomBoard(random);
        // Every move of the first board, then a random walk from it.
        for (const Move& move : legalMovesOf(state)) {
            GameState after;
            ASSERT_TRUE(sameResult(state, move, after));
            ++moves;
        }
        for (int step = 0; step < 12; ++step) {
            const std::vector<Move> legal = legalMovesOf(state);
            if (legal.empty()) break;
            const Move move = legal[random() % legal.size()];
            GameState after;
            ASSERT_TRUE(sameResult(state, move, after));
            for (int i = 0; i < kGridCells; ++i) clearedCells += after.Board[i] != state.Board[i];
            state = after;
            ++boards;
            ++moves;
        }
    }
    EXPECT_GT(boards, 300000);
    EXPECT_GT(moves, 1000000);
    EXPECT_GT(clearedCells, 1000000);
}

TEST(SearchMove, CascadesAcrossColumnsInTheSameOrder) {
    // The "b" falls into the gap, its group clears, the "a" column drops onto the other "a"s.
    const Rows rows = {"xxxxxxxxxx", "xxxxxxxxxx", "x a      x", "x b      x",
                       "x c      x", "x  b     x", "xa ca    x", "xxxxxxxxxx"};
    const GameState state = boardOf(rows);
    for (const Move& move : legalMovesOf(state)) {
        GameState after;
        EXPECT_TRUE(sameResult(state, move, after)) << moveText(move);
    }
}

}  // namespace
}  // namespace brolk
