// The level map on the real content (1,024 levels, 256 chapters), headless at the design
// resolution. "ScrollFrame" is one loop frame (input, update, routines, tweens, layout,
// draw-list build) while the chapter list is moved two rows a frame from one end to the
// other and back (rows recycled, the strip following); "ScrollDraw" rasterises such a
// frame's draw list into the 1080 x 1920 software surface; "Open" is opening the map
// (template, rows, tabs, first frame).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FrameworkTools/DateTime.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/Workers.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frontend.h"
#include "engine/render/Rasterizer.h"
#include "engine/resources/Templates.h"
#include "engine/testing/TestDriver.h"
#include "game/Game/GameSystemManager.h"
#include "game/GameScene.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/LevelData.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/Level/ChapterScrollArea.h"
#include "game/UI/Level/LevelViewController.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

#include "GameBench.h"

namespace {

using Brindle::GameMode;
using Brindle::Strategy::Category::TagType;
using Brindle::UI::Level::LevelViewController;
using Brindle::UI::View::ViewType;

// Two collapsed rows and their spacing a frame: 25,000 units a second.
constexpr float kStep = 420;

// No ads and an unreachable game server: nothing but the map moves.
void Quiet() {
    Engine::Settings::SetString("ads", "none");
    Engine::Settings::SetString("gameServer", "http://127.0.0.1:9");
}

class Session : public GameBench {
public:
    Session() : GameBench("levelmap", &Brindle::RegisterScreenTemplates, &Quiet, false) {
        // Past loading and the home screen, then nothing below the map.
        driver_->RunUntil(
            [] {
                Engine::Workers::WaitIdle();
                return App::GameHarness::TopView() == ViewType::Home;
            },
            30);
        auto& data = Brindle::SystemManager::Player()->GetLevelData(TagType::Normal, GameMode::Normal);
        data.SetUnlockLevel(1023);
        data.SetCurrentLevel(0);
    }
    void ClearViews() {
        auto& views = Brindle::SystemManager::UI()->View();
        while (views.TryQuitView(true)) {
        }
        driver_->Frames(2);
    }
    void OpenMap() { Brindle::SystemManager::UI()->View().EnterView(ViewType::Level, true); }
    static LevelViewController* Map() {
        return dynamic_cast<LevelViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }

    // One frame of the list moving at full speed; it turns at either end.
    void ScrollFrame() {
        auto& chapters = *Map()->GetChapterScrollArea();
        auto* list = chapters.ScrollRect();
        const int last = static_cast<int>(chapters.ChapterItemDatas().size()) - 1;
        if (direction_ > 0 && chapters.GetChapterItem(last)) direction_ = -1;
        if (direction_ < 0 && chapters.GetChapterItem(0)) direction_ = 1;
        list->SetContentPosition(list->contentPosition() + Engine::Vec2{0, kStep * static_cast<float>(direction_)});
        driver_->Frames(1);
    }
    std::size_t RowObjects() const {
        auto& chapters = *Map()->GetChapterScrollArea();
        return chapters.ChapterItems().size() + chapters.PooledRowCount();
    }


private:
    int direction_ = 1;
};

void BM_LevelMapScrollFrame(benchmark::State& state) {
    Session session;
    session.ClearViews();
    session.OpenMap();
    session.Driver().Seconds(1);
    if (!Session::Map()) state.SkipWithError("the map did not open");
    for (auto _ : state) session.ScrollFrame();
    state.counters["rows"] = static_cast<double>(session.RowObjects());
    state.counters["graphics"] = static_cast<double>(session.Driver().frontend().CurrentDrawList().graphicCount);
}
BENCHMARK(BM_LevelMapScrollFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelMapScrollDraw(benchmark::State& state) {
    Session session;
    session.ClearViews();
    session.OpenMap();
    session.Driver().Seconds(1);
    if (!Session::Map()) state.SkipWithError("the map did not open");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Engine::Rasterizer raster(renderer);
        Engine::DrawList list;
        for (auto _ : state) {
            state.PauseTiming();
            session.ScrollFrame();
            list.Build();
            state.ResumeTiming();
            raster.Render(list, 1080, 1920);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_LevelMapScrollDraw)->Unit(benchmark::kMillisecond);

void BM_LevelMapOpen(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        state.PauseTiming();
        session.ClearViews();
        state.ResumeTiming();
        session.OpenMap();
        session.Driver().Frames(1);
    }
    if (!Session::Map()) state.SkipWithError("the map did not open");
}
BENCHMARK(BM_LevelMapOpen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
