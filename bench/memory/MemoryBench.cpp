// The game as a player's machine runs it: the build's `brindle`, a process of its own on a
// fresh data directory. Peak resident memory (max RSS) and wall time of a headless autoplay
// session of 1 and of 20 levels, and of a start-up that runs 2 s of game (loading screen,
// every collection, the home screen); and how much more a long session of 400 levels in one
// process holds than a 20-level one (caches that grow with play). BRINDLE_GAME overrides the
// binary.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/testing/TempFolder.h"

namespace {

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMb = 0;
};

// Runs the game with `args` (after the data directory), output discarded.
Run RunGame(const std::vector<std::string>& args) {
    const char* binary = std::getenv("BRINDLE_GAME");
    const std::string game = binary && *binary ? binary : BRINDLE_GAME_BINARY;
    const Engine::TempFolder dir("brindle-memory-bench");
    std::vector<std::string> all = {game, "--data-dir", dir.path().string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    }
    return run;
}

// Returns the mean wall time of a run.
double Report(benchmark::State& state, const std::vector<std::string>& args) {
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        Run run = RunGame(args);
        if (!run.ok) {
            state.SkipWithError("the game did not finish cleanly");
            return 0;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMb);
        seconds += run.seconds;
    }
    const double mean = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0;
    state.counters["peak_rss_MB"] = peak;
    state.counters["wall_s"] = mean;
    return mean;
}

void BM_AutoplayPeakMemory(benchmark::State& state) {
    const std::string levels = std::to_string(state.range(0));
    const double mean = Report(state, {"--headless", "--autoplay", levels, "--seed", "1"});
    state.counters["wall_s_per_level"] = mean / static_cast<double>(state.range(0));
}
BENCHMARK(BM_AutoplayPeakMemory)->ArgName("levels")->Arg(1)->Arg(20)->Iterations(2)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A long session should hold what a short one does: the peak after 400 levels against that
// after 20, both measured here.
void BM_LongSessionMemoryGrowth(benchmark::State& state) {
    double shortPeak = 0, longPeak = 0, seconds = 0;
    for (auto _ : state) {
        const Run shortRun = RunGame({"--headless", "--autoplay", "20", "--seed", "1"});
        const Run longRun = RunGame({"--headless", "--autoplay", "400", "--seed", "1"});
        if (!shortRun.ok || !longRun.ok) {
            state.SkipWithError("the game did not finish cleanly");
            return;
        }
        state.SetIterationTime(longRun.seconds);
        shortPeak = std::max(shortPeak, shortRun.peakMb);
        longPeak = std::max(longPeak, longRun.peakMb);
        seconds += longRun.seconds;
    }
    state.counters["peak_rss_20_MB"] = shortPeak;
    state.counters["peak_rss_400_MB"] = longPeak;
    state.counters["growth_MB"] = longPeak - shortPeak;
    state.counters["wall_s_per_level"] = seconds / static_cast<double>(state.iterations()) / 400.0;
}
BENCHMARK(BM_LongSessionMemoryGrowth)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_StartUpAndTwoSecondsOfGame(benchmark::State& state) {
    Report(state, {"--headless", "--run-for", "2", "--seed", "1"});
}
BENCHMARK(BM_StartUpAndTwoSecondsOfGame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
