// Random boards and random moves, by the player's pointer and by the demonstration, checked
// after every move: the border stays blank, blocks never leave the playfield or multiply,
// walls never move, and a finished move leaves nothing selected.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "board/move.h"
#include "board/pointer.h"
#include "board/rules.h"

namespace {

using namespace brolk;

// Counts the steps so that a settling that never ends is caught.
class CountingView final : public BoardView {
public:
    void repaint() override { tick(); }
    void pause(int) override { tick(); }
    void animateCellClear(int, int) override { tick(); }
    long steps = 0;

private:
    void tick() {
        if (++steps > 100000) std::abort();
    }
};

void check(bool condition) {
    if (!condition) std::abort();
}

struct Census {
    int blocks = 0;
    int walls = 0;
};

Census census(const GameState& state) {
    Census result;
    for (int c = 0; c <= 11; ++c) {
        for (int r = 0; r <= 9; ++r) {
            const char code = state.at(c, r);
            if (!onPlayfield(c, r)) {
                check(isFree(code));  // the border stays blank
                continue;
            }
            result.blocks += isBlock(code);
            result.walls += isWall(code);
        }
    }
    return result;
}

constexpr char kCodes[] = {' ', ' ', ' ', 'x', 'a', 'b', 'c', 'd', 'e', 'm'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kCells = kColumns * kRows;
    if (size < kCells) return 0;
    GameState state;
    clearBoard(state);
    for (int i = 0; i < static_cast<int>(kCells); ++i) {
        state.at(1 + i / kRows, 1 + i % kRows) = kCodes[data[i] % sizeof kCodes];
    }
    Census before = census(state);
    CountingView view;
    constexpr int kW = 784, kH = 627;
    for (std::size_t at = kCells; at + 3 <= size; at += 3) {
        const std::uint8_t kind = data[at] % 4;
        // Pointer positions range a little beyond the paint box, as a captured mouse can.
        const int x = static_cast<int>(data[at + 1]) * 4 - 100;
        const int y = static_cast<int>(data[at + 2]) * 3 - 60;
        bool moveEnded = false;
        switch (kind) {
            case 0:
                pressAt(state, x, y, kW, kH);
                break;
            case 1:
                if (dragTo(state, view, x, y, kW, kH) == DragResult::Release) {
                    moveEnded = releaseAt(state, view, x, y, kW, kH);
                }
                break;
            case 2:
                moveEnded = releaseAt(state, view, x, y, kW, kH);
                break;
            default: {
                const int col = data[at + 1] % 11;
                const char move[] = {col == 10 ? 'A' : static_cast<char>('0' + col),
                                     static_cast<char>('0' + (data[at + 2] & 0x7f) % 10),
                                     (data[at + 2] & 0x80) ? 'l' : 'r'};
                if (const auto stored = parseMove({move, 3}, 0)) {
                    playStoredMove(state, view, *stored);
                    moveEnded = true;
                }
            }
        }
        if (state.Dragging) {
            check(onPlayfield(state.SelCol, state.SelRow));
            check(isBlock(state.at(state.SelCol, state.SelRow)));
        }
        if (moveEnded) check(state.SelCol == 0 && state.SelRow == 0 && !state.Dragging);
        const Census after = census(state);
        check(after.blocks <= before.blocks);
        check(after.walls == before.walls);
        check(after.blocks == CountBlocks(state));
        before = after;
    }
    return 0;
}
