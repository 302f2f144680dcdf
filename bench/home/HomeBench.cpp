// CPU use of an idle home screen (the real content, second launch, nothing changing):
// "IdleFrame" is one loop frame headless (update, routines, tweens, layout, draw-list build);
// "IdleDraw" is the frontend's draw of an unchanged list (skipped: nothing to paint);
// "Redraw" paints the whole screen into the 1080 x 1920 software surface, what one frame
// costs once something on it changes.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameHarness.h"
#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/net/Http.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frontend.h"
#include "engine/render/Rasterizer.h"
#include "engine/testing/TestDriver.h"
#include "game/GameScene.h"
#include "game/MainController.h"
#include "game/SystemManager.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/Home/HomeViewTemplate.h"
#include "game/UI/Loading/LoadingViewTemplate.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

namespace {

using Brindle::UI::View::ViewType;

bool AtHome() { return App::GameHarness::TopView() == ViewType::Home; }

void RunToHome(Engine::TestDriver& driver) {
    while (!AtHome() && Engine::Time::time() < 20) {
        Engine::Workers::WaitIdle();
        driver.Frames(1);
    }
}

// A home screen that has settled: the second launch (the first goes on into play).
struct IdleHome {
    IdleHome() : game("home-bench") {
        Engine::Paths::SetResourcesDir(BRINDLE_BENCH_RESOURCES);
        // Nothing listens there: the download and the probe fail at once.
        Engine::Settings::SetString("gameServer", "http://127.0.0.1:9");
        Brindle::UI::View::LoadingViewTemplate::Register();
        Brindle::UI::View::HomeViewTemplate::Register();
        const App::GameHarness::Launch launch{
            .waitForContent = false, .seed = std::nullopt, .beforeFirstFrame = [](Brindle::MainController* root) {
                root->SetToastTemplate(&Brindle::UI::Toast::Toast::BuildTemplate);
            }};
        game.Boot(launch);
        RunToHome(game.Driver());
        game.Relaunch(launch);
        driver = &game.Driver();
        RunToHome(*driver);
        driver->Frames(120);
    }
    ~IdleHome() {
        game.ShutDown();
        Engine::Http::Shutdown();
        Engine::Prefs::Reset();
    }
    App::GameHarness game;
    Engine::TestDriver* driver = nullptr;
};

void BM_HomeIdleFrame(benchmark::State& state) {
    IdleHome home;
    if (!AtHome()) state.SkipWithError("the home screen did not come");
    for (auto _ : state) home.driver->Frames(1);
    state.counters["graphics"] = static_cast<double>(home.driver->frontend().CurrentDrawList().graphicCount);
}
BENCHMARK(BM_HomeIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_HomeIdleDraw(benchmark::State& state) {
    IdleHome home;
    if (!AtHome()) state.SkipWithError("the home screen did not come");
    for (auto _ : state) home.driver->frontend().Draw();
}
BENCHMARK(BM_HomeIdleDraw)->Unit(benchmark::kMicrosecond);

void BM_HomeRedraw(benchmark::State& state) {
    IdleHome home;
    if (!AtHome()) state.SkipWithError("the home screen did not come");
    Engine::DrawList list;
    list.Build();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Engine::Rasterizer raster(renderer);
        for (auto _ : state) raster.Render(list, 1080, 1920);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_HomeRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
