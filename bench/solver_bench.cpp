// The solver proving the shortest solutions of levels 10 (23 moves) and 59 (20 moves), and of
// level 3 (14 moves) as a quick case: time, boards examined per second, table memory.
#include <benchmark/benchmark.h>

#include "levels/catalogue.h"
#include "levels/solver.h"

namespace {

// Solves the level on every iteration, but the counters read only the result of the last
// iteration, so they describe one solve.
void solveGiven(benchmark::State& run, int number) {
    const brolk::LevelData level = brolk::findLevel(brolk::builtInCatalogue(), number);
    brolk::SolveResult result;
    for (auto _ : run) {
        result = brolk::solveLevel(level.rows);
        benchmark::DoNotOptimize(result.solution);
    }
    // Checked once, after the loop; a run whose final solve is not proven is reported as an error,
    // not as a timing.
    if (result.outcome != brolk::SolveOutcome::Proven) run.SkipWithError("not proven");
    run.counters["moves"] = brolk::stepCount(result.solution);
    run.counters["boards_examined"] = static_cast<double>(result.boardsExamined);
    // kIsRate divides by the run's total time, so the per-solve count is multiplied by the
    // iterations: 3 solves of 2,000,000 boards in 6 s give 1,000,000 per second.
    run.counters["boards_per_second"] = benchmark::Counter(
        static_cast<double>(result.boardsExamined) * static_cast<double>(run.iterations()),
        benchmark::Counter::kIsRate);
    run.counters["table_MiB"] = static_cast<double>(result.bytes) / (1 << 20);
}

void BM_SolveLevel3(benchmark::State& run) {
    solveGiven(run, 3);
}
void BM_SolveLevel10(benchmark::State& run) {
    solveGiven(run, 10);
}
void BM_SolveLevel59(benchmark::State& run) {
    solveGiven(run, 59);
}
BENCHMARK(BM_SolveLevel3)->Unit(benchmark::kMillisecond);
// Levels 10 and 59 run exactly one solve each; level 3 leaves the iteration count to the library.
BENCHMARK(BM_SolveLevel10)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SolveLevel59)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
