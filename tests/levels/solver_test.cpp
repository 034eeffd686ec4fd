// The solver: shortest solutions of known levels, unsolvable boards, dead ends and limits.
#include <gtest/gtest.h>

#include <random>

#include "board/rules.h"
#include "board/search_move.h"
#include "given_levels.h"
#include "levels/replay.h"
#include "levels/solver.h"

namespace brolk {
namespace {

LevelData withSolution(const LevelRows& rows, const std::string& solution) {
    LevelData level;
    level.rows = rows;
    level.solution = solution;
    return level;
}

TEST(Solver, ProvesTheShortestSolutionsOfTheFirstLevels) {
    struct Case {
        int index;  // into the given levels
        int moves;
    };
    // Level 3's stored solution has 15 moves; the shortest has 14.
    const auto levels = testing::givenLevels();
    for (const Case c : {Case{0, 4}, Case{1, 3}, Case{2, 14}}) {
        const LevelData& level = levels[c.index];
        const SolveResult result = solveLevel(level.rows);
        EXPECT_EQ(result.outcome, SolveOutcome::Proven) << "level " << level.number;
        EXPECT_EQ(stepCount(result.solution), c.moves) << "level " << level.number;
        EXPECT_EQ(result.lowerBound, c.moves);
        EXPECT_GT(result.boardsExamined, 0u);
        EXPECT_EQ(solutionProblem(withSolution(level.rows, result.solution)), std::nullopt)
            << result.solution;
    }
}

TEST(Solver, ReportsABoardWithALoneBlockOfAColourUnsolvable) {
    const LevelRows rows{"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxx    xxx",
                         "xxx    xxx", "xxx   cxxx", "xxxab abxx", "xxxxxxxxxx"};
    const SolveResult result = solveLevel(rows);
    EXPECT_EQ(result.outcome, SolveOutcome::Unsolvable);
    EXPECT_TRUE(result.solution.empty());
}

TEST(Solver, ReportsColoursThatAWallKeepsApartForGoodUnsolvable) {
    // Both colours have two blocks, but a wall stands between each pair's every reachable cell.
    const LevelRows rows{"xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xx a x a x",
                         "xxxxbxbxxx", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxxxxxxx"};
    const SolveResult result = solveLevel(rows);
    EXPECT_EQ(result.outcome, SolveOutcome::Unsolvable);
    EXPECT_EQ(result.boardsExamined, 0u);
}

TEST(Solver, AnEmptyBoardNeedsNoMove) {
    const LevelRows rows{"xxxxxxxxxx", "xxxxxxxxxx", "xxx    xxx", "xxx    xxx",
                         "xxx    xxx", "xxx    xxx", "xxx    xxx", "xxxxxxxxxx"};
    const SolveResult result = solveLevel(rows);
    EXPECT_EQ(result.outcome, SolveOutcome::Proven);
    EXPECT_EQ(result.solution, "");
}

TEST(Solver, GivesTheBestFoundWhenALimitStopsTheSearch) {
    const LevelData level3 = testing::givenLevels()[2];
    SolverLimits limits;
    limits.maxBoards = 500;
    const SolveResult result = solveLevel(level3.rows, limits);
    EXPECT_EQ(result.outcome, SolveOutcome::Limited);
    EXPECT_GT(result.lowerBound, 1);
    EXPECT_LT(result.lowerBound, 14);
    ASSERT_FALSE(result.solution.empty());
    EXPECT_GE(stepCount(result.solution), 14);
    EXPECT_EQ(solutionProblem(withSolution(level3.rows, result.solution)), std::nullopt);
}

// Everything a search reports but its time and memory.
std::string countsOf(const SolveResult& result) {
    return std::to_string(static_cast<int>(result.outcome)) + " " + result.solution + " " +
           std::to_string(result.lowerBound) + " " + std::to_string(result.boardsExamined) + " " +
           std::to_string(result.boardsStored) + " " + std::to_string(result.deadBoards);
}

TEST(LevelSearch, GivesTheSameSolutionAndCountsWhateverTheThreads) {
    struct Case {
        int index;  // into the given levels
        std::uint64_t maxBoards;
        bool allShortest;
    };
    const auto levels = testing::givenLevels();
    // Level 3 in full, counting every shortest path, and stopped by a limit in mid-depth. Its
    // widest depths lead to about 5000 boards a round, enough for the threads to share taking
    // them in.
    for (const Case c : {Case{2, 100'000'000, false}, Case{2, 100'000'000, true},
                         Case{2, 5'000, false}, Case{1, 100'000'000, true}}) {
        std::string expected;
        double paths = 0;
        for (const int threads : {1, 2, 3, 8}) {
            SolverLimits limits;
            limits.maxBoards = c.maxBoards;
            limits.threads = threads;
            LevelSearch search(levels[c.index].rows);
            const std::string counts = countsOf(search.run(limits, c.allShortest));
            if (threads == 1) {
                expected = counts;
                paths = search.shortestSolutions();
                continue;
            }
            EXPECT_EQ(counts, expected) << "threads " << threads;
            EXPECT_EQ(search.shortestSolutions(), paths) << "threads " << threads;
        }
    }
}

TEST(LegalMoves, AreTheMovesTheDemonstrationPlaysAsStored) {
    const LevelData level1 = testing::givenLevels()[0];
    GameState state;
    placeLevel(state, level1);
    std::string moves;
    forEachLegalMove(state, [&](const Move& move) { moves += moveText(move); });
    EXPECT_EQ(moves, "46r53r76l");
    for (int k = 0; k < stepCount(moves); ++k) EXPECT_TRUE(isLegal(state, *parseMove(moves, k)));
}

TEST(BoardCodec, PacksAndUnpacksEveryOpenCell) {
    const LevelData level59 = testing::givenLevels()[4];
    GameState start;
    placeLevel(start, level59);
    const BoardCodec codec(start);
    std::vector<std::uint64_t> key(static_cast<std::size_t>(codec.words()));
    codec.encode(start, key.data());
    GameState copy = start;
    for (const int cell : codec.cells()) copy.Board[cell] = 'm';
    codec.decode(key.data(), copy);
    EXPECT_EQ(copy.Board, start.Board);
}

// The packing by its definition: the i-th open cell, in column order, in bits 4i to 4i + 3.
std::vector<std::uint64_t> plainPacking(const BoardCodec& codec, const Grid& board) {
    std::vector<std::uint64_t> key(static_cast<std::size_t>(codec.words()));
    for (std::size_t i = 0; i < codec.cells().size(); ++i) {
        const char code = board[codec.cells()[i]];
        const std::uint64_t nibble = isBlock(code) ? code - 'a' + 1 : 0;
        key[i / 16] |= nibble << 4 * (i % 16);
    }
    return key;
}

// A changed board packed whole, and from its parent's packing column by column, against the
// packing's definition, and unpacked again: on levels whose columns straddle the packed words
// and whose walls split columns, for changes in any set of columns, from a free cell to the
// highest block code.
TEST(BoardCodec, RepacksTheChangedColumnsAsAWholePackingWould) {
    std::mt19937 random(13);
    for (const std::size_t index : {std::size_t{0}, std::size_t{3}, std::size_t{4}}) {
        GameState start;
        placeLevel(start, testing::givenLevels()[index]);
        const BoardCodec codec(start);
        const std::size_t words = static_cast<std::size_t>(codec.words());
        std::vector<std::uint64_t> parentKey(words), expected(words), key(words);
        Grid parent = start.Board;
        for (int trial = 0; trial < 2000; ++trial) {
            codec.encode(parent, parentKey.data());
            Grid board = parent;
            const int changes = static_cast<int>(random() % 6);
            for (int k = 0; k < changes; ++k) {
                const int cell = codec.cells()[random() % codec.cells().size()];
                const int code = static_cast<int>(random() % 14);
                board[cell] = code == 0 ? kFree : static_cast<char>('a' + code - 1);
            }
            expected = plainPacking(codec, board);
            codec.encode(board, key.data());
            ASSERT_EQ(key, expected) << "level index " << index << ", trial " << trial;
            codec.encodeChanged(board, parent, parentKey.data(), key.data());
            ASSERT_EQ(key, expected) << "level index " << index << ", trial " << trial;
            GameState unpacked = start;
            codec.decode(key.data(), unpacked);
            ASSERT_EQ(unpacked.Board, board) << "level index " << index << ", trial " << trial;
            parent = board;
        }
    }
}

// The check after a move looks only at the colours the move changed: on random walks through
// the given levels, for every move of every live board, it judges the board reached as the
// whole check does.
TEST(DeadEnds, JudgeABoardAfterAMoveAsTheWholeCheckDoes) {
    std::mt19937 random(29);
    int deadSeen = 0;
    for (const LevelData& level : testing::givenLevels()) {
        GameState start;
        placeLevel(start, level);
        const BoardCodec codec(start);
        const DeadEnds deadEnds(start, codec);
        const std::size_t words = static_cast<std::size_t>(codec.words());
        std::vector<std::uint64_t> parentKey(words), key(words);
        GameState state = start;
        for (int step = 0; step < 3000; ++step) {
            codec.encode(state, parentKey.data());
            std::vector<GameState> alive;
            forEachLegalMove(state, [&](const Move& move) {
                GameState child = state;
                playSearchMove(child.Board, move);
                codec.encode(child, key.data());
                const bool dead = deadEnds.dead(key.data());
                ASSERT_EQ(deadEnds.deadAfter(parentKey.data(), key.data()), dead)
                    << "level " << level.number << ", step " << step << ", move " << moveText(move);
                deadSeen += dead;
                if (!dead && CountBlocks(child) > 0) alive.push_back(child);
            });
            state = alive.empty() ? start : alive[random() % alive.size()];
        }
    }
    EXPECT_GT(deadSeen, 100);
}

}  // namespace
}  // namespace brolk
