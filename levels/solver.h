// The solver: the shortest solution of a level by breadth-first search over demonstration moves
// (one column sideways into a free cell, then the full settling), played by the game's rules.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/move.h"
#include "levels/catalogue.h"

namespace brolk {

using LevelRows = std::array<std::string, kRows>;

// Boards of one level packed as four bits per cell that is not a wall (0 free, 1.. a block).
// Walls never move, so the packed cells and the level's walls together give the whole board.
class BoardCodec {
public:
    explicit BoardCodec(const GameState& start);
    // The most words a board takes: every playfield cell open.
    static constexpr int kMostWords = (kColumns * kRows * 4 + 63) / 64;
    int words() const { return words_; }
    void encode(const Grid& board, std::uint64_t* key) const;
    void encode(const GameState& state, std::uint64_t* key) const { encode(state.Board, key); }
    // Packs a board that differs from `parent`, packed as parentKey, in a few columns: only the
    // columns that differ are packed again.
    void encodeChanged(const Grid& board, const Grid& parent, const std::uint64_t* parentKey,
                       std::uint64_t* key) const;
    // Writes the packed cells into a board that already holds the level's walls.
    void decode(const std::uint64_t* key, GameState& state) const;
    const std::vector<int>& cells() const { return cells_; }

private:
    // The open cells of a column: rows firstRow on, `rows` of them; in one run when no wall
    // lies between them, so that they are packed together.
    struct Run {
        int firstRow = 0;
        int rows = 0;
        bool oneRun = true;
    };
    void packColumn(const Grid& board, int c, std::uint64_t* key) const;

    std::vector<int> cells_;  // grid indices of the playfield cells that are not walls
    std::array<int, kColumns + 2> columnStart_{};  // the first of each column's cells in cells_
    std::array<Run, kColumns + 2> runs_{};
    int words_ = 0;
};

// Boards that can never be cleared, whatever is played: a colour with a single block left, or a
// block that no other block of its colour can ever come to lie beside. Blocks only ever move
// sideways and down, never up, and never through a wall, so each cell has a fixed set of cells
// a block there can still reach; a block whose reach touches no partner's reach is lost.
class DeadEnds {
public:
    DeadEnds(const GameState& start, const BoardCodec& codec);
    // Whether a board, packed by the codec given here, is a dead end.
    bool dead(const std::uint64_t* key) const;
    // The same for a board reached by one move from a board that is no dead end: only the
    // colours of the cells that changed can have been lost, so only they are looked at.
    bool deadAfter(const std::uint64_t* parentKey, const std::uint64_t* key) const;

    // Cells as bits numbered like the codec's open cells.
    struct Mask {
        std::uint64_t lo = 0, hi = 0;
        bool meets(const Mask& other) const { return (lo & other.lo) || (hi & other.hi); }
    };

private:
    void findReach(const std::array<int, kGridCells>& bit);
    void findBeside(const std::array<int, kGridCells>& bit);
    // Whether the blocks of one colour can no longer all be cleared.
    bool colourLost(const std::uint64_t* key, int colour) const;

    // Indexed like the codec's cells: the open cells in board order.
    std::vector<Mask> reach_;   // cells a block here can ever get to
    std::vector<Mask> beside_;  // cells in line next to one of those
    std::vector<int> colours_;  // the colours of the start, as codec nibbles
    int words_ = 0;
};

struct SolverLimits {
    std::uint64_t maxBoards = 100'000'000;   // boards kept in the table of seen boards
    std::uint64_t maxBytes = 1'800'000'000;  // memory for that table
    double maxSeconds = 0;                   // 0: no time limit
    int threads = 0;  // threads that expand boards; 0: one per core. Results never depend on it.
};

// The threads a search with these limits uses.
int threadsFor(const SolverLimits& limits);

// The boards first to last - 1 in consecutive blocks: blockCount of them, numbered in order.
// forEachBlock runs work(block, blockFirst, blockLast) for each on up to `threads` threads,
// each thread taking the next block not yet taken, and returns when all are done. What a block
// gives does not depend on which thread ran it, so results kept per block are the same
// whatever the threads.
std::uint32_t blockCount(std::uint32_t first, std::uint32_t last);
void forEachBlock(int threads, std::uint32_t first, std::uint32_t last,
                  const std::function<void(std::uint32_t, std::uint32_t, std::uint32_t)>& work);

enum class SolveOutcome {
    Proven,      // the solution is a shortest one
    Unsolvable,  // every reachable board was searched: no move sequence clears the board
    Limited,     // a limit stopped the search; the solution (if any) is the best found
};

struct SolveResult {
    SolveOutcome outcome = SolveOutcome::Limited;
    std::string solution;              // catalogue format; empty when none was found
    int lowerBound = 0;                // no solution has fewer moves
    std::uint64_t boardsExamined = 0;  // boards whose moves were all tried
    std::uint64_t boardsStored = 0;    // distinct boards seen
    std::uint64_t deadBoards = 0;      // boards reached and dropped as dead ends
    double seconds = 0;
    std::uint64_t bytes = 0;  // memory of the table of seen boards at the end
};

// The breadth-first search behind the solver and the rating. Boards are numbered in the order
// they were first reached, so that those of one depth form one range. Each depth is searched in
// rounds: the boards of a round are expanded (every legal move played and packed, the table
// asked), then taken in (new boards numbered in board order, entered, stored, shortest paths
// passed on), so that the numbering and every count are those of a board-by-board search
// whatever the threads that share the work.
class LevelSearch {
public:
    explicit LevelSearch(const LevelRows& rows);
    ~LevelSearch();

    // Searches layer by layer until the first clearing move. With allShortest the layer of
    // that move is finished, so that every shortest solution is counted.
    SolveResult run(const SolverLimits& limits, bool allShortest = false);

    // After run(): the boards of depth d are numbers layerStart(d) to layerStart(d + 1) - 1.
    std::uint32_t layerStart(int depth) const;
    double shortestSolutions() const { return goalPaths_; }

    // Calls back for every legal move of a stored board with the number of the board it leads
    // to: kCleared for the empty board, kNotStored for a dead end or a board never stored.
    static constexpr std::uint32_t kCleared = 0xFFFFFFFF;
    static constexpr std::uint32_t kNotStored = 0xFFFFFFFE;
    void forEachMove(std::uint32_t board,
                     const std::function<void(const Move&, std::uint32_t)>& visit) const;
    const GameState& start() const { return start_; }
    const BoardCodec& codec() const { return codec_; }
    const DeadEnds& deadEnds() const { return deadEnds_; }

private:
    class Table;
    struct Expansion;
    struct Run;
    SolveResult finish(Run& run, SolveOutcome outcome) const;
    bool limitReached(const Run& run, std::size_t stored) const;
    bool searchLayer(int depth, Run& run);
    void expand(std::uint32_t first, std::uint32_t last, std::uint32_t layerEnd, bool allShortest,
                Expansion& out) const;
    void playMoves(const GameState& state, const std::uint64_t* parentKey, std::uint32_t parent,
                   std::size_t step, Expansion& out) const;
    void lookUp(std::size_t step, std::uint32_t layerEnd, bool allShortest, Expansion& out) const;
    void matchSame(std::uint32_t shard, std::span<Expansion> round, Run& run) const;
    bool numberNew(std::span<Expansion> round, Run& run);
    void enterShard(std::uint32_t shard, std::span<Expansion> round, Run& run);
    void storeBoards(const Expansion& block);
    std::string walkBack(std::uint32_t parent, const Move& last) const;
    Move moveBetween(std::uint32_t parent, std::uint32_t board) const;

    GameState start_;
    BoardCodec codec_;
    DeadEnds deadEnds_;
    std::unique_ptr<Table> table_;
    std::vector<std::uint32_t> layers_;
    std::vector<double> paths_;  // shortest move sequences to each board, when counted
    double goalPaths_ = 0;
};

// The shortest solution, or the best found within the limits (a beam search then looks for
// some solution when the exhaustive search had to stop).
SolveResult solveLevel(const LevelRows& rows, const SolverLimits& limits = {});

}  // namespace brolk
