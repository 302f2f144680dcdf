/*
 * Times a batched write of eleven strings to a preference store in a temporary folder, once with
 * 100 and once with 2000 filler characters per value.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "engine/testing/TempFolder.h"

// A save of the game's records: 11 JSON texts in one batch, on a durable file.
static void BM_BatchWriteOf11Records(benchmark::State& state) {
    const Engine::TempFolder dir("brindle-prefs-bench");
    {
        Engine::PrefStore store((dir / "preferences.db").string());
        const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
        int round = 0;
        for (auto _ : state) {
            Engine::PrefStore::Batch batch(store);
            // The round suffix makes each pass write new values under the same eleven keys.
            for (int i = 0; i < 11; ++i) store.SetString("Brindle_User_Record" + std::to_string(i), text + std::to_string(round));
            ++round;
        }
    }
}
BENCHMARK(BM_BatchWriteOf11Records)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
