#include "levels/rating.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "board/rules.h"

namespace brolk {

namespace {

// Collects the groups that vanish: the cells of one group are animated one after the other and
// followed by one repaint.
class GroupView final : public BoardView {
public:
    void repaint() override {
        if (cells_.empty()) return;
        ++groups_;
        for (const auto& cleared : cells_) {
            const auto inRow = std::count_if(cells_.begin(), cells_.end(), [&](const auto& cell) {
                return cell.second == cleared.second;
            });
            const auto inColumn =
                std::count_if(cells_.begin(), cells_.end(),
                              [&](const auto& cell) { return cell.first == cleared.first; });
            longestLine_ = std::max<int>(longestLine_, static_cast<int>(std::max(inRow, inColumn)));
        }
        cells_.clear();
    }
    void pause(int) override {}
    void animateCellClear(int col, int row) override { cells_.push_back({col, row}); }
    int takeGroups() { return std::exchange(groups_, 0); }
    int longestLine() const { return longestLine_; }

private:
    std::vector<std::pair<int, int>> cells_;
    int groups_ = 0;
    int longestLine_ = 0;
};

void describeSolution(const GameState& start, const std::string& solution, Rating& rating) {
    GameState state = start;
    GroupView view;
    for (int k = 0; k < stepCount(solution); ++k) {
        playStoredMove(state, view, *parseMove(solution, k));
        rating.mostGroups = std::max(rating.mostGroups, view.takeGroups());
    }
    rating.longestLine = view.longestLine();
}

// The moves tried from boards on a shortest path, and those of them that stay on one.
struct MoveCounts {
    double tried = 0;
    double kept = 0;
};

// Marks which boards first to last - 1 lie on a shortest path, from the marks of the next
// depth's boards (next to after - 1), and counts their moves.
MoveCounts markPaths(const LevelSearch& search, std::uint32_t first, std::uint32_t last,
                     std::uint32_t next, std::uint32_t after, bool lastDepth,
                     std::vector<std::uint8_t>& onPath) {
    MoveCounts counts;
    for (std::uint32_t board = first; board < last; ++board) {
        int legal = 0, good = 0;
        search.forEachMove(board, [&](const Move&, std::uint32_t to) {
            ++legal;
            const bool cleared = to == LevelSearch::kCleared && lastDepth;
            const bool onward = to >= next && to < after && onPath[to];
            good += cleared || onward;
        });
        if (good == 0) continue;
        onPath[board] = 1;
        counts.tried += legal;
        counts.kept += good;
    }
    return counts;
}

}  // namespace

RatedLevel rateLevel(const LevelRows& rows, const SolverLimits& limits) {
    LevelSearch search(rows);
    const SolveResult result = search.run(limits, true);
    return rateLevel(search, result, limits);
}

RatedLevel rateLevel(const LevelSearch& search, const SolveResult& result,
                     const SolverLimits& limits) {
    RatedLevel rated{result, std::nullopt};
    if (rated.search.outcome != SolveOutcome::Proven) return rated;
    const int moves = stepCount(rated.search.solution);
    Rating rating;
    rating.moves = moves;
    rating.solutions = search.shortestSolutions();
    describeSolution(search.start(), rated.search.solution, rating);
    if (moves == 0) {
        rated.rating = rating;
        return rated;
    }

    // Walk back from the last depth: a board lies on a shortest path when one of its moves
    // clears the board (last depth) or leads to such a board one depth further. The boards of
    // one depth are independent, so each depth is walked in blocks on parallel threads.
    std::vector<std::uint8_t> onPath(search.layerStart(moves), 0);
    const int threads = threadsFor(limits);
    double trapSum = 0;
    for (int depth = moves - 1; depth >= 0; --depth) {
        const std::uint32_t next = search.layerStart(depth + 1);
        const std::uint32_t after = depth + 2 <= moves ? search.layerStart(depth + 2) : next;
        std::vector<MoveCounts> blocks(blockCount(search.layerStart(depth), next));
        forEachBlock(threads, search.layerStart(depth), next,
                     [&](std::uint32_t block, std::uint32_t first, std::uint32_t last) {
                         blocks[block] = markPaths(search, first, last, next, after,
                                                   depth == moves - 1, onPath);
                     });
        // Whole numbers, so the sum does not depend on the blocks.
        double tried = 0, kept = 0;
        for (const MoveCounts& counts : blocks) {
            tried += counts.tried;
            kept += counts.kept;
        }
        const double trap = tried > 0 ? 1 - kept / tried : 0;
        trapSum += trap;
        if (depth == 0) rating.firstTrap = trap;
    }
    rating.traps = trapSum / moves;
    const double reached = static_cast<double>(search.layerStart(moves));
    rating.breadth = std::log10(std::max(1.0, reached));
    const double dead = static_cast<double>(rated.search.deadBoards);
    rating.deadShare = dead / (dead + static_cast<double>(rated.search.boardsStored));
    rating.score = moves * (0.5 + rating.traps) + 2 * rating.breadth -
                   std::log10(std::max(1.0, rating.solutions));
    rated.rating = rating;
    return rated;
}

}  // namespace brolk
