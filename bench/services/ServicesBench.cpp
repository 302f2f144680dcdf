// Costs of the resource paths that run while a screen is shown: decoding a question
// picture on first display, reading an atlas manifest, resolving a resource path.
#include <benchmark/benchmark.h>
#include <webp/encode.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"
#include "engine/resources/Images.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"

using namespace Engine;

namespace {

// Draws a synthetic image and returns it encoded as WebP. Red grows with x, green with y, and blue
// is the XOR of both, which gives the encoder smooth areas and fine detail at once. Alpha is
// opaque throughout.
std::vector<std::uint8_t> Picture(int w, int h, bool lossless) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Scaled to the byte range: with w = 512 the last column gives 511 * 255 / 512 = 254.
            p[0] = static_cast<std::uint8_t>(x * 255 / w);
            p[1] = static_cast<std::uint8_t>(y * 255 / h);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 0xff);
            p[3] = 255;
        }
    std::uint8_t* out = nullptr;
    // The stride is w * 4 because rows are packed without padding; 80 is the lossy quality factor.
    std::size_t size = lossless ? WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out)
                                : WebPEncodeRGBA(rgba.data(), w, h, w * 4, 80, &out);
    // The encoder allocates its own buffer, so the bytes are copied out before WebPFree releases
    // it.
    std::vector<std::uint8_t> bytes(out, out + size);
    WebPFree(out);
    return bytes;
}

void BM_DecodeWebP(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto bytes = Picture(side, side, state.range(1) != 0);
    for (auto _ : state) {
        // A new ImageData for each pass, so no decode starts from the pixels of the one before.
        ImageData img;
        benchmark::DoNotOptimize(Images::Decode(bytes, img));
    }
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
// The pairs are side length and lossless flag: 512 lossy, 512 lossless, 1024 lossy.
BENCHMARK(BM_DecodeWebP)->Args({512, 0})->Args({512, 1})->Args({1024, 0})->Unit(benchmark::kMillisecond);

void BM_ParseAtlasManifest(benchmark::State& state) {
    std::string json = "{\"sprites\": {";
    for (int i = 0; i < state.range(0); ++i) {
        if (i) json += ",";
        // Sprites of 64 units sit in rows of 32, which fills the 2048 width exactly. Sprite 33
        // lands at x = 64, y = 64, and the last of 200 at x = 448, y = 384, so all lie inside the
        // atlas size passed to the parser.
        json += "\"Sprite" + std::to_string(i) + "\": {\"x\": " + std::to_string(i % 32 * 64) + ", \"y\": " +
                std::to_string(i / 32 * 64) + ", \"w\": 64, \"h\": 64, \"border\": [8, 8, 8, 8]}";
    }
    json += "}}";
    for (auto _ : state) {
        std::vector<AtlasSprite> sprites;
        std::vector<std::string> warnings;
        benchmark::DoNotOptimize(SpriteAtlases::ParseManifest(json, 2048, 2048, sprites, warnings));
    }
}
BENCHMARK(BM_ParseAtlasManifest)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ResolveResourcePath(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "brindle-bench-resources";
    std::filesystem::create_directories(dir / "Brindle/Levels/English/Normal/Normal");
    // The temporary stream closes at the end of this statement, so the file exists before the
    // first lookup. The lookup below asks for the path without the .bytes extension.
    std::ofstream(dir / "Brindle/Levels/English/Normal/Normal/Level.bytes") << "x";
    Paths::SetResourcesDir(dir.string());
    std::string file;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Resources::TryResolve("Brindle/Levels/English/Normal/Normal/Level", ResourceKind::Data, file));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ResolveResourcePath)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
