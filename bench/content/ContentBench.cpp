// Cost of generating and of checking the standard collection of one language (1024 levels).
#include <benchmark/benchmark.h>

#include "tools/content/Generator.h"
#include "tools/content/QuestionTexts.h"
#include "tools/content/Validator.h"

namespace {

const ContentTool::QuestionTexts& Texts() {
    // Loaded on the first call and kept for the life of the process, so later calls from either
    // benchmark reuse the same texts.
    static const auto texts = ContentTool::QuestionTexts::Load(std::string(BRINDLE_SOURCE_DIR) + "/content/questions");
    return texts;
}

void BM_GenerateNormal(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh set for each pass, so that no pass starts with pictures left by the one before.
        ContentTool::PictureSet pictures;
        benchmark::DoNotOptimize(ContentTool::GenerateCollection(Texts(), "English", "Normal", 1, pictures));
    }
}
BENCHMARK(BM_GenerateNormal)->Unit(benchmark::kMillisecond);

void BM_CheckNormal(benchmark::State& state) {
    ContentTool::PictureSet pictures;
    // Generated once, ahead of the timed loop, so that only the checking is measured.
    const auto c = ContentTool::GenerateCollection(Texts(), "English", "Normal", 1, pictures);
    const ContentTool::QuestionChecker checker(Texts());
    std::size_t errors = 0;
    for (auto _ : state)
        for (const auto& ch : c.chapters)
            for (const auto& lv : ch.levels)
                for (const auto& q : lv.questions) errors += checker.Check(q, "English").size();
    // The sum runs over all passes and is not reported; using it here keeps the compiler from
    // dropping the checks.
    benchmark::DoNotOptimize(errors);
}
BENCHMARK(BM_CheckNormal)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
