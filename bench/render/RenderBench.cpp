// Frame cost of a busy screen at the design resolution: 200 images, 50 texts and 20
// running tweens. "Frame" is one loop frame headless (update, tweens, draw-list build, no
// rasterising); "Rasterise" is drawing that list into the 1080 x 1920 software surface;
// "BestFitLayout" lays out one best-fit rich question text.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/Frontend.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Text.h"
#include "engine/testing/DemoScene.h"
#include "engine/testing/TestDriver.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

using namespace Engine;

namespace {

void BuildBusyScreen() {
    auto* root = GameObject::Create("Screen");
    root->transform().Stretch();
    auto card = DemoScene::RoundedRectSprite(96, 36);
    for (int i = 0; i < 200; ++i) {
        auto* o = GameObject::Create("Image" + std::to_string(i), root);
        o->transform().Place({0, 0}, {120, 80}, {60.0f + (i % 10) * 100.0f, 60.0f + (i / 10) * 90.0f});
        auto* img = o->AddComponent<Image>();
        img->SetSprite(card);
        img->SetType(i % 2 ? Image::Type::Sliced : Image::Type::Simple);
        img->SetColor(Color{0.2f + (i % 7) * 0.1f, 0.5f, 0.9f, 1});
    }
    for (int i = 0; i < 50; ++i) {
        auto* o = GameObject::Create("Text" + std::to_string(i), root);
        o->transform().Place({0, 0}, {480, 60}, {250.0f + (i % 2) * 540.0f, 40.0f + (i / 2) * 75.0f});
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(36);
        t->SetText("Level " + std::to_string(i + 1) + " <color=#ABFF26>won</color>");
    }
    // 20 tweens: the alpha and the position of every 20th image.
    for (int i = 0; i < 10; ++i) {
        GameObject* target = root->child(static_cast<std::size_t>(i * 20));
        auto* img = target->GetComponent<Image>();
        Tween::To([img] { return img->alpha(); }, [img](float a) { img->SetAlpha(a); }, 0.2f, 1.0f)
            .SetLoops(-1, LoopType::Yoyo);
        RectTransform* rt = &target->transform();
        Tween::To([rt] { return rt->anchoredPosition(); }, [rt](Vec2 p) { rt->SetAnchoredPosition(p); },
                  rt->anchoredPosition() + Vec2{0, 40}, 0.5f)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void BM_Frame(benchmark::State& state) {
    TestDriver driver(BuildBusyScreen);
    driver.Frames(2);
    for (auto _ : state) driver.Frames(1);
    state.counters["tweens"] = static_cast<double>(TweenSystem::ActiveCount());
    state.counters["graphics"] = static_cast<double>(driver.frontend().CurrentDrawList().graphicCount);
    TweenSystem::KillAll();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_FrameStill(benchmark::State& state) {
    // Nothing changes: the draw list is not even rebuilt.
    TestDriver driver(BuildBusyScreen);
    TweenSystem::KillAll();
    driver.Frames(2);
    for (auto _ : state) driver.Frames(1);
}
BENCHMARK(BM_FrameStill)->Unit(benchmark::kMicrosecond);

void BM_DrawListBuild(benchmark::State& state) {
    TestDriver driver(BuildBusyScreen);
    TweenSystem::KillAll();
    driver.Frames(1);
    DrawList list;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.vertices.data());
    }
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

void BM_Rasterise(benchmark::State& state) {
    // Arg 1: axis-aligned quads blitted (the default); 0: everything as triangles.
    TestDriver driver(BuildBusyScreen);
    TweenSystem::KillAll();
    driver.Frames(1);
    DrawList list;
    list.Build();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Rasterizer raster(renderer);
        raster.SetBlitQuads(state.range(0) != 0);
        for (auto _ : state) raster.Render(list, 1080, 1920);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_Rasterise)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ScreenshotDemo(benchmark::State& state) {
    // Drawing the demo scene and encoding it as a PNG, as --screenshot does.
    TestDriver driver([] { DemoScene::Build(); });
    driver.Frames(2);
    for (auto _ : state) {
        // A new colour each time, so the screenshot has to draw again.
        driver.Find("Demo")->GetComponent<Image>()->SetColor(Color{0.1f, 0.2f, (state.iterations() % 10) / 10.0f});
        driver.frontend().Draw();
        driver.frontend().SaveScreenshot("/dev/null");
    }
}
BENCHMARK(BM_ScreenshotDemo)->Unit(benchmark::kMillisecond);

void BM_BestFitLayout(benchmark::State& state) {
    auto chars = ParseRichText(
        "If 1<color=#FFFFFF00> □ </color> × 3 = 36 and <color=#E2684D>4</color> + △ = 10, what is "
        "<size=60>□ + △</size>? Pick the answer below before the time runs out",
        true);
    TextSettings s;
    s.fontFile = Fonts::ResolveFile(Fonts::kDefaultFontPath);
    s.bestFit = true;
    s.bestFitMinSize = 10;
    s.bestFitMaxSize = 100;
    s.alignment = TextAlignment::MiddleCenter;
    TextLayout::Build(chars, s, {-450, -100, 900, 200});  // faces and metrics warm
    int used = 0;
    for (auto _ : state) {
        auto r = TextLayout::Build(chars, s, {-450, -100, 900, 200});
        used = r.fontSizeUsed;
        benchmark::DoNotOptimize(r.glyphs.data());
    }
    state.counters["size"] = used;
}
BENCHMARK(BM_BestFitLayout)->Unit(benchmark::kMicrosecond);

// The same with no font open and no metrics known, as for the first text at new sizes:
// every size tried needs its face.
void BM_BestFitLayoutColdFonts(benchmark::State& state) {
    auto chars = ParseRichText("If 1 □ × 3 = 36 and 4 + △ = 10, what is <size=60>□ + △</size>?", true);
    TextSettings s;
    s.bestFit = true;
    s.bestFitMinSize = 10;
    s.bestFitMaxSize = 100;
    s.alignment = TextAlignment::MiddleCenter;
    int used = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fonts::Clear();
        s.fontFile = Fonts::ResolveFile(Fonts::kDefaultFontPath);
        state.ResumeTiming();
        auto r = TextLayout::Build(chars, s, {-450, -100, 900, 200});
        used = r.fontSizeUsed;
        benchmark::DoNotOptimize(r.glyphs.data());
    }
    state.counters["size"] = used;
    state.counters["faces"] = static_cast<double>(Fonts::FaceCount());
}
BENCHMARK(BM_BestFitLayoutColdFonts)->Unit(benchmark::kMicrosecond);

void BM_TextPicture(benchmark::State& state) {
    // Laying out and drawing one question text into its picture (a text change).
    Scene::Clear();
    auto* o = GameObject::Create("Q");
    o->transform().Place({0.5f, 0.5f}, {900, 200});
    auto* t = o->AddComponent<Text>();
    t->SetBestFit(true);
    t->SetBestFitSizes(10, 100);
    int i = 0;
    for (auto _ : state) {
        t->SetText("What is 1" + std::to_string(i++ % 10) + " × 3 = <color=#E2684D>36</color>?");
        benchmark::DoNotOptimize(t->GetMesh().texture.get());
    }
    Scene::Clear();
}
BENCHMARK(BM_TextPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
