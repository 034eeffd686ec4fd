// brolk-levels replay: plays moves as the demonstration does and shows what happens.
#include <iostream>
#include <utility>
#include <vector>

#include "board/move.h"
#include "board/rules.h"
#include "levels/replay.h"
#include "levels/tool/io.h"
#include "levels/tool/level_input.h"

namespace brolk::tool {

namespace {

// Prints every visible step, or collects the cleared cells of one move.
class ReplayView final : public BoardView {
public:
    // With trace on, every view call prints a line; cleared cells are collected either way.
    ReplayView(std::ostream& out, bool trace) : out_(out), trace_(trace) {}
    void repaint() override {
        if (trace_) out_ << "repaint\n";
    }
    void pause(int milliseconds) override {
        if (trace_) out_ << "pause " << milliseconds << "\n";
    }
    void animateCellClear(int col, int row) override {
        if (trace_) out_ << "clear " << col << " " << row << "\n";
        // Cells are collected in trace mode as well, but replay never takes them there.
        cleared_.push_back({col, row});
    }
    // std::exchange returns the cells and leaves the list empty, so each move's list starts fresh.
    std::vector<std::pair<int, int>> takeCleared() { return std::exchange(cleared_, {}); }

private:
    std::ostream& out_;
    bool trace_;
    std::vector<std::pair<int, int>> cleared_;
};

struct ReplayInput {
    LevelData level;
    std::string moves;
};

// trace is an output parameter that --trace sets. The moves come from --moves or, without it, from
// the level's solution line.
ReplayInput readInput(const Args& args, std::istream& in, bool& trace) {
    ArgReader reader(args);
    LevelSource source;
    std::optional<std::string> moves;
    while (!reader.done()) {
        const std::string arg = reader.next();
        if (arg == "--trace") {
            trace = true;
        } else if (arg == "--moves") {
            moves = reader.valueOf(arg);
        } else if (!source.take(arg, reader)) {
            throw InputError("unknown option " + arg);
        }
    }
    ReplayInput input;
    input.level = source.read(in);
    // --moves, once given, replaces the stored solution even when its value is empty.
    input.moves = moves ? *moves : input.level.solution;
    // Each move is three characters: "53r66l" has length 6 and holds two moves, while a length of
    // 7 is rejected.
    if (input.moves.size() % 3 != 0) {
        throw InputError("the moves \"" + input.moves + "\" are not three characters each");
    }
    // Every move is parsed before any is played, so malformed moves fail before anything is
    // printed.
    for (int k = 0; k < stepCount(input.moves); ++k) {
        if (!parseMove(input.moves, k)) {
            throw InputError("move " + std::to_string(k + 1) + " (\"" +
                             input.moves.substr(k * 3, 3) + "\") is not column, row, direction");
        }
    }
    return input;
}

}  // namespace

int replay(const Args& args, std::istream& in, std::ostream& out, std::ostream&) {
    bool trace = false;
    const ReplayInput input = readInput(args, in, trace);
    GameState state;
    placeLevel(state, input.level);
    ReplayView view(out, trace);
    for (int k = 0; k < stepCount(input.moves); ++k) {
        // readInput has already checked that parseMove succeeds for every k in range.
        const Move move = *parseMove(input.moves, k);
        out << "move " << k + 1 << ": " << input.moves.substr(k * 3, 3)
            << (isLegal(state, move) ? "" : " (does not apply)") << "\n";
        playStoredMove(state, view, move);
        // In trace mode the view has already printed the steps, so the board and the cleared list
        // are left out.
        if (trace) continue;
        // Rows and columns are counted from 1, and at() takes the column first.
        for (int r = 1; r <= kRows; ++r) {
            out << "|";
            for (int c = 1; c <= kColumns; ++c) out << state.at(c, r);
            out << "|\n";
        }
        out << "cleared:";
        for (const auto& [col, row] : view.takeCleared()) out << " " << col << "," << row;
        out << "\n";
    }
    out << "blocks left: " << CountBlocks(state) << "\n";
    return kOk;
}

}  // namespace brolk::tool
