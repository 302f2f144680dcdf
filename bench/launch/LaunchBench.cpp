// From launch to the home screen in a window (SDL's accelerated renderer; run it under a
// display, e.g. xvfb-run): CPU time of the main thread, and wall time, when the game logs that
// home is shown. A fresh install each time; the game quits 3 s later. Skipped without a display.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "GameProcess.h"

namespace {

void BM_WindowLaunchToHome(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    for (auto _ : state) {
        const auto run = GameProcess::Run({"--run-for", "4", "--seed", "1"}, "Home shown after");
        if (!run.ok || !run.markerSeen) {
            state.SkipWithError("the game did not reach home and quit cleanly");
            return;
        }
        state.SetIterationTime(run.mainCpuAtMarker);
        state.counters["main_cpu_ms"] = run.mainCpuAtMarker * 1e3;
        state.counters["wall_ms"] = run.wallAtMarker * 1e3;
    }
}
BENCHMARK(BM_WindowLaunchToHome)->Iterations(1)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
