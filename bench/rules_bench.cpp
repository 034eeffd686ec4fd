// Moves per second through the rules: the demonstration's move with a view that shows nothing,
// and the solver's move on the grid alone: the speed that bounds the solver and the level tool.
#include <benchmark/benchmark.h>

#include "board/move.h"
#include "board/rules.h"
#include "board/search_move.h"
#include "levels/catalogue.h"

namespace {

struct Prepared {
    brolk::GameState start;
    std::vector<brolk::Move> moves;
};

// The six fixed levels of the catalogue with their stored solutions.
std::vector<Prepared> preparedLevels() {
    std::vector<Prepared> prepared;
    for (const int number : {1, 2, 3, 10, 59, 280}) {
        const brolk::LevelData level = brolk::findLevel(brolk::builtInCatalogue(), number);
        Prepared p;
        brolk::placeLevel(p.start, level);
        for (int k = 0; k < brolk::stepCount(level.solution); ++k) {
            p.moves.push_back(*brolk::parseMove(level.solution, k));
        }
        prepared.push_back(std::move(p));
    }
    return prepared;
}

void BM_DemonstrationMoves(benchmark::State& run) {
    const std::vector<Prepared> prepared = preparedLevels();
    brolk::SilentView view;
    std::int64_t moves = 0;
    for (auto _ : run) {
        for (const Prepared& p : prepared) {
            brolk::GameState state = p.start;
            for (const auto& move : p.moves) brolk::playStoredMove(state, view, move);
            benchmark::DoNotOptimize(state.Board);
            moves += static_cast<std::int64_t>(p.moves.size());
        }
    }
    run.SetItemsProcessed(moves);
}
BENCHMARK(BM_DemonstrationMoves);

// The same moves as the solver plays them.
void BM_SearchMoves(benchmark::State& run) {
    const std::vector<Prepared> prepared = preparedLevels();
    std::int64_t moves = 0;
    for (auto _ : run) {
        for (const Prepared& p : prepared) {
            brolk::Grid board = p.start.Board;
            for (const auto& move : p.moves) brolk::playSearchMove(board, move);
            benchmark::DoNotOptimize(board);
            moves += static_cast<std::int64_t>(p.moves.size());
        }
    }
    run.SetItemsProcessed(moves);
}
BENCHMARK(BM_SearchMoves);

}  // namespace

BENCHMARK_MAIN();
