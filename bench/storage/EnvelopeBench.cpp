/*
 * Measures opening a packed level collection, first as a whole and then step by step. One
 * generated collection is kept in three forms: the text envelope, the cipher bytes and the plain
 * JSON. Each benchmark takes the form its step starts from, so the step times can be set against
 * the whole. The forms are built once, on first use, and only read afterwards, so the benchmarks
 * can run in any order or alone.
 */
#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "Runtime/Core/LevelCollectionJson.h"
#include "Runtime/Core/SafetyUtils.h"

using namespace Brindle::Core;

namespace {

// A collection shaped like the shipped ones (chapters of four levels of three questions,
// four options each) whose text envelope is about 1 MB.
struct Fixture {
    std::string envelope;
    std::vector<std::uint8_t> cipher;  // the envelope's bytes as AES sees them
    std::string json;

    Fixture() {
        LevelCollection c;
        int n = 0;
        // Base64 turns 3 bytes into 4 characters, so 3/4 MiB of JSON (786432 bytes) gives an
        // envelope of about 1048576 characters.
        while (json.size() < 1024 * 1024 * 3 / 4) {
            Chapter chapter;
            for (int l = 0; l < 4; ++l) {
                Level level;
                // n runs on through levels and chapters, so no two questions are alike. For n = 3
                // the text is "3 + 6 = □" with the options 8, 9 (the answer), 10 and {Empty}.
                for (int q = 0; q < 3; ++q, ++n) {
                    Question::Info info;
                    info.difficulty = 1 + n % 3;
                    if (n % 10 == 0) info.image = "Shape" + std::to_string(n);
                    level.questions.emplace_back(info, std::to_string(n) + " + " + std::to_string(2 * n) + " = \u25a1",
                                                 std::vector<Option>{Option(false, std::to_string(3 * n - 1)),
                                                                     Option(true, std::to_string(3 * n)),
                                                                     Option(false, std::to_string(3 * n + 1)),
                                                                     Option(false, "{Empty}")});
                }
                chapter.levels.push_back(std::move(level));
            }
            c.chapters.push_back(std::move(chapter));
            // Serialising the whole tree is costly, so the size is refreshed only every eighth
            // chapter; the loop therefore ends on a multiple of eight.
            if (c.chapters.size() % 8 == 0) json = LevelCollectionJson::ToJson(c);
        }
        json = LevelCollectionJson::ToJson(c);
        envelope = LevelCollectionJson::PackLevelCollectionData(c, SafetyUtils::SecretKey());
        // Repeats the first two steps of the open, decoding and the in-place exchange, so that the
        // AES benchmark starts on the same bytes as the full path.
        cipher = SafetyUtils::Base64Decode(envelope);
        SafetyUtils::Swap(cipher);
    }
};

// The first caller pays for the build, ahead of its timed loop.
const Fixture& Data() {
    static Fixture f;
    return f;
}

// A view, not a copy: the string must outlive the span.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

// The whole open: UTF-8 text -> Base64 -> exchange -> AES -> JSON -> tree.
static void BM_ParseLevelCollectionData(benchmark::State& state) {
    const auto& f = Data();
    for (auto _ : state) benchmark::DoNotOptimize(LevelCollectionJson::ParseLevelCollectionData(Bytes(f.envelope)));
    // Throughput counts envelope characters here but cipher bytes in the AES benchmark, about a
    // quarter fewer for the same data, so compare times rather than rates.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.envelope.size()));
    state.counters["envelope_bytes"] = static_cast<double>(f.envelope.size());
}
BENCHMARK(BM_ParseLevelCollectionData)->Unit(benchmark::kMillisecond);

// The reference: AES-128-CBC alone over the same cipher bytes.
static void BM_RawAesDecrypt(benchmark::State& state) {
    const auto& f = Data();
    // The key bytes are prepared outside the loop, leaving only decryption in the timing.
    const auto key = SafetyUtils::KeyBytes(SafetyUtils::SecretKey());
    for (auto _ : state) benchmark::DoNotOptimize(SafetyUtils::AesDecrypt(f.cipher, key));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.cipher.size()));
}
BENCHMARK(BM_RawAesDecrypt)->Unit(benchmark::kMillisecond);

// The steps apart, to see where the time goes.
static void BM_Base64Decode(benchmark::State& state) {
    const auto& f = Data();
    for (auto _ : state) benchmark::DoNotOptimize(SafetyUtils::Base64Decode(f.envelope));
}
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);

static void BM_CollectionFromJson(benchmark::State& state) {
    const auto& f = Data();
    // Starts from the plain JSON, so neither Base64 nor AES is part of this time.
    for (auto _ : state) benchmark::DoNotOptimize(LevelCollectionJson::FromJson(f.json));
}
BENCHMARK(BM_CollectionFromJson)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
