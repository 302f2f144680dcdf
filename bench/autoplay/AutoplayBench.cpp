// Wall time of the bot's fixed-seed run through 20 levels (`--headless --autoplay 20
// --seed 7`), start-up included, per level; a process of its own each time.
#include <benchmark/benchmark.h>

#include "GameProcess.h"

namespace {

void BM_AutoplayWall(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto run = GameProcess::Run({"--headless", "--autoplay", std::to_string(levels), "--seed", "7"});
        if (!run.ok) {
            state.SkipWithError("the game did not finish cleanly");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        state.counters["wall_s_per_level"] = run.wallSeconds / levels;
    }
}
BENCHMARK(BM_AutoplayWall)->ArgName("levels")->Arg(20)->Iterations(1)->Repetitions(5)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
