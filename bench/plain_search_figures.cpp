// The solver against a plain breadth-first search of the same rules, run one after the other
// in one run so that both see the same machine: the plain search keeps a hash set of whole
// boards, plays every legal move through the game's own playStoredMove and prunes nothing; it
// finds the length of a shortest solution and stops. Prints both times and their ratio.
// The plain search runs in a child process: the millions of small blocks its set leaves to the
// allocator would otherwise be sorted on the solver's first larger allocation, a second or
// more charged to the solver for the plain search's clearing up.
//   plain_search_figures [--threads N] [LEVEL...]   (default: levels 10 and 59)
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "board/move.h"
#include "board/rules.h"
#include "levels/catalogue.h"
#include "levels/solver.h"

namespace {

using namespace brolk;

// The 80 playfield cells, four bits each: 0 free, 1-13 the blocks, 15 a wall.
struct WholeBoard {
    std::array<std::uint64_t, 5> words{};
    bool operator==(const WholeBoard&) const = default;
};

struct WholeBoardHash {
    std::size_t operator()(const WholeBoard& board) const {
        std::uint64_t h = 0;
        for (const std::uint64_t w : board.words) h = (h ^ w) * 0x9E3779B97F4A7C15ULL, h ^= h >> 29;
        return static_cast<std::size_t>(h);
    }
};

WholeBoard pack(const GameState& state) {
    WholeBoard board;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const char code = state.at(i / kRows + 1, i % kRows + 1);
        const std::uint64_t nibble = isBlock(code) ? code - 'a' + 1 : isFree(code) ? 0 : 15;
        board.words[i / 16] |= nibble << (4 * (i % 16));
    }
    return board;
}

GameState unpack(const WholeBoard& board) {
    GameState state;
    clearBoard(state);
    for (int i = 0; i < kColumns * kRows; ++i) {
        const auto nibble = static_cast<int>(board.words[i / 16] >> (4 * (i % 16)) & 0xF);
        state.at(i / kRows + 1, i % kRows + 1) = nibble == 0 ? kFree
                                                 : nibble == 15
                                                     ? kWall
                                                     : static_cast<char>('a' + nibble - 1);
    }
    return state;
}

struct PlainResult {
    int moves = -1;
    std::size_t boards = 0;
};

PlainResult plainSearch(const GameState& start) {
    std::unordered_set<WholeBoard, WholeBoardHash> seen{pack(start)};
    std::vector<WholeBoard> frontier{pack(start)};
    SilentView view;
    for (int depth = 1; !frontier.empty(); ++depth) {
        std::vector<WholeBoard> next;
        for (const WholeBoard& packed : frontier) {
            const GameState board = unpack(packed);
            bool cleared = false;
            forEachLegalMove(board, [&](const Move& move) {
                GameState child = board;
                playStoredMove(child, view, move);
                if (CountBlocks(child) == 0) {
                    cleared = true;
                } else if (const WholeBoard key = pack(child); seen.insert(key).second) {
                    next.push_back(key);
                }
            });
            if (cleared) return {depth, seen.size()};
        }
        frontier.swap(next);
    }
    return {-1, seen.size()};
}

// Runs the plain search in a child process and gives its result and the seconds it took there.
PlainResult inChild(double& seconds, const std::function<PlainResult()>& search) {
    struct Report {
        PlainResult result;
        double seconds = 0;
    } report;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        const auto start = std::chrono::steady_clock::now();
        report.result = search();
        report.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bool written = write(pipeEnds[1], &report, sizeof report) == sizeof report;
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    const bool read_ = child > 0 && read(pipeEnds[0], &report, sizeof report) == sizeof report;
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    seconds = report.seconds;
    return read_ ? report.result : PlainResult{};
}

double secondsOf(const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    SolverLimits limits;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--threads" && i + 1 < argc) {
            limits.threads = std::stoi(argv[++i]);
        } else {
            levels.push_back(std::stoi(arg));
        }
    }
    if (levels.empty()) levels = {10, 59};
    std::printf("level\tplain_s\tplain_boards\tsolver_s\tsolver_boards\tthreads\tratio\n");
    for (const int number : levels) {
        const LevelData level = findLevel(builtInCatalogue(), number);
        GameState start;
        placeLevel(start, level);
        double plainSeconds = 0;
        const PlainResult plain = inChild(plainSeconds, [&] { return plainSearch(start); });
        SolveResult solved;
        const double solverSeconds = secondsOf([&] { solved = solveLevel(level.rows, limits); });
        if (plain.moves != stepCount(solved.solution)) {
            std::printf("level %d: the plain search found %d moves, the solver %d\n", number,
                        plain.moves, stepCount(solved.solution));
            return 1;
        }
        std::printf("%d\t%.2f\t%zu\t%.2f\t%llu\t%d\t%.1f\n", number, plainSeconds, plain.boards,
                    solverSeconds, static_cast<unsigned long long>(solved.boardsStored),
                    threadsFor(limits), plainSeconds / solverSeconds);
        std::fflush(stdout);
    }
    return 0;
}
