// What logging one analytics event costs the main thread: the service alone (the line is
// formatted and written on the service's own thread, which wakes by itself), and a game event
// through the manager (parameter texts, the queue, the service, the debug-log line). Without and with a collector
// (its queue on disk is kept by the service's thread too; nothing is posted here).
// "collector:1" runs into the queue's bound, so its thread also rewrites the queue file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/platform/Analytics.h"
#include "game/Analytics/AnalyticsManager.h"
#include "engine/testing/TempFolder.h"

namespace {

std::filesystem::path BenchDir() { return Engine::TempFolder::Make("brindle-analytics-bench"); }

Engine::DesktopAnalyticsOptions Options(const std::filesystem::path& dir, bool collector) {
    Engine::DesktopAnalyticsOptions o;
    o.dataDir = dir.string();
    if (collector) o.endpoint = "http://127.0.0.1:9/collect";
    o.mayPost = [] { return false; };
    return o;
}

void BM_ServiceLogEvent(benchmark::State& state) {
    Engine::MainThread::BindToCurrentThread();
    const auto dir = BenchDir();
    {
        Engine::DesktopAnalytics analytics(Options(dir, state.range(0) != 0));
        const Engine::AnalyticsParameters parameters{{"group1", "12-3"}};
        for (auto _ : state) analytics.LogEvent("LevelPassed_EN_question", parameters);
        analytics.Flush();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ServiceLogEvent)->ArgName("collector")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// As in play, where events are seconds apart: each one comes with the service's thread idle
// and everything written. Only the call is timed.
void BM_ServiceLogEventAlone(benchmark::State& state) {
    Engine::MainThread::BindToCurrentThread();
    const auto dir = BenchDir();
    {
        Engine::DesktopAnalytics analytics(Options(dir, false));
        const Engine::AnalyticsParameters parameters{{"group1", "12-3"}};
        for (auto _ : state) {
            analytics.Flush();
            const auto start = std::chrono::steady_clock::now();
            analytics.LogEvent("LevelPassed_EN_question", parameters);
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        }
        analytics.Flush();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ServiceLogEventAlone)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_ManagerLogLevelPass(benchmark::State& state) {
    Engine::MainThread::BindToCurrentThread();
    const auto dir = BenchDir();
    Engine::Analytics::SetProvider(std::make_unique<Engine::DesktopAnalytics>(Options(dir, state.range(0) != 0)));
    {
        Brindle::Analytics::AnalyticsManager analytics;
        analytics.Initialize();
        while (!analytics.IsAvailable()) Engine::Application::Frame();
        std::int32_t level = 0;
        for (auto _ : state) {
            analytics.LogLevelPass(level, 1);
            level = (level + 1) & 1023;
        }
        Engine::Analytics::Flush();
    }
    Engine::Analytics::Reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ManagerLogLevelPass)->ArgName("collector")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
