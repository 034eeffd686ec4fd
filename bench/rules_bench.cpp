// Demonstration moves per second through the rules, with a view that shows nothing: the speed
// that bounds the solver and the level tool.
#include <benchmark/benchmark.h>

#include "board/move.h"
#include "board/rules.h"
#include "levels/catalogue.h"
#include "tests/levels/given_levels.h"

namespace {

void BM_DemonstrationMoves(benchmark::State& run) {
    const auto levels = brolk::testing::givenLevels();
    struct Prepared {
        brolk::GameState start;
        std::vector<brolk::Move> moves;
    };
    std::vector<Prepared> prepared;
    for (const auto& level : levels) {
        Prepared p;
        brolk::placeLevel(p.start, level);
        for (int k = 0; k < brolk::stepCount(level.solution); ++k) {
            p.moves.push_back(*brolk::parseMove(level.solution, k));
        }
        prepared.push_back(std::move(p));
    }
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

}  // namespace

BENCHMARK_MAIN();
