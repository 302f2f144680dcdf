// From the registry's construction (the first frame) to every level collection loaded, on
// the real content: wall time, and CPU time of the main thread and of the workers.
// BRINDLE_RESOURCES overrides the resource directory (default: the build's).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "Runtime/Core/LevelCollectionJson.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/Game/GameSystemManager.h"
#include "game/GameScene.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/SystemManager.h"

namespace {

double CpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string ResourcesDir() {
    const char* env = std::getenv("BRINDLE_RESOURCES");
    return env && *env ? env : BRINDLE_BENCH_RESOURCES;
}

struct Setup {
    Setup() {
        Engine::Log::SetConsoleLevel(Engine::LogLevel::Error);
        Engine::Paths::SetResourcesDir(ResourcesDir());
        Engine::MainThread::BindToCurrentThread();
    }
};

// A fresh install every time: a new data directory, a new scene, frames until loaded. A frame
// is followed by a 1 ms pause so that the main thread's CPU time is its work, not spinning.
void BM_StartUpToCollectionsLoaded(benchmark::State& state) {
    static Setup setup;
    auto dir = std::filesystem::temp_directory_path() / ("brindle-loading-bench-" + std::to_string(::getpid()));
    double mainCpu = 0, processCpu = 0, wall = 0;
    std::size_t collections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        Engine::Paths::SetDataDir(dir.string());
        Engine::Prefs::Reset();
        Engine::Time::Reset(Engine::ClockMode::FixedStep);
        Engine::Application::Reset();
        state.ResumeTiming();

        auto wall0 = std::chrono::steady_clock::now();
        double main0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        double process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        Brindle::BuildGameScene();
        Engine::Application::Frame();  // start-up: registry, records, loading started
        auto& levels = Brindle::SystemManager::GameSystem()->Level();
        auto languages = Brindle::SystemManager::Localization()->GetKnownLanguageKeys().size();
        while (levels.IsLoading() || levels.LoadedCollectionCount() < languages) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Engine::Application::Frame();
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        mainCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - main0;
        processCpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
        collections = levels.LoadedCollectionCount();

        state.PauseTiming();
        Engine::Workers::WaitIdle();
        Engine::Scene::Clear();
        Engine::Routines::Clear();
        Engine::Prefs::Reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
    double n = static_cast<double>(state.iterations());
    state.counters["wall_ms"] = wall / n * 1e3;
    state.counters["main_cpu_ms"] = mainCpu / n * 1e3;
    state.counters["worker_cpu_ms"] = (processCpu - mainCpu) / n * 1e3;
    state.counters["collections"] = static_cast<double>(collections);
}
BENCHMARK(BM_StartUpToCollectionsLoaded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// For scale: deciphering and parsing the five standard collections one after another.
void BM_ParseStandardCollectionsSerially(benchmark::State& state) {
    static Setup setup;
    std::vector<std::vector<std::uint8_t>> files;
    for (const char* language : {"English", "Spanish", "Portuguese", "French", "German"}) {
        std::vector<std::uint8_t> bytes;
        if (Engine::Resources::TryLoadBytes(std::string("Brindle/Levels/") + language + "/Normal/Normal/Level", bytes)) {
            files.push_back(std::move(bytes));
        }
    }
    if (files.empty()) {
        state.SkipWithError("no level collections under the resource directory");
        return;
    }
    std::size_t bytesTotal = 0;
    for (auto& f : files) bytesTotal += f.size();
    for (auto _ : state) {
        for (auto& f : files) benchmark::DoNotOptimize(Brindle::Core::LevelCollectionJson::ParseLevelCollectionData(f));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesTotal));
}
BENCHMARK(BM_ParseStandardCollectionsSerially)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
