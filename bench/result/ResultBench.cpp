// Frame cost on the win screen with the real content, headless at the design resolution,
// while the chapter gift is given: the box flies to the middle and opens, the gift gem
// grows, the gems fly to the counter. "Frame" is one loop frame (input, update, routines,
// tweens, layout, draw-list build); "Draw" rasterises that frame's draw list into the
// 1080 x 1920 software surface.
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
#include "engine/core/WallClock.h"
#include "engine/core/Workers.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/DrawList.h"
#include "engine/render/Frontend.h"
#include "engine/render/Rasterizer.h"
#include "engine/resources/Templates.h"
#include "engine/testing/TestDriver.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/GameScene.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/LevelData.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/Result/WinViewController.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

#include "GameBench.h"

namespace {

using Brindle::GameMode;
using Brindle::Strategy::Category::TagType;
using Brindle::UI::Game::GameViewController;
using Brindle::UI::Result::WinViewController;

// The game booted on a fresh data directory, the fourth level of a chapter won again and
// again.
class Session : public GameBench {
public:
    // No ads: no video is ready, so the gift is taken without asking and the loop goes on.
    Session() : GameBench("result", &Brindle::RegisterScreenTemplates, [] { Engine::Settings::SetString("ads", "none"); }) {}

    // Wins the fourth level of the first chapter and runs until its gift box is on screen.
    void StartChapterGift() {
        auto& views = Brindle::SystemManager::UI()->View();
        while (views.TryQuitView(true)) {
        }
        auto& data = Brindle::SystemManager::Player()->GetLevelData(TagType::Normal, GameMode::Normal);
        data.SetUnlockLevel(3);
        data.SetCurrentLevel(3);
        auto& game = Brindle::SystemManager::GameSystem()->Game();
        game.StartGame(TagType::Normal, GameMode::Normal, 3, 0);
        for (int q = 0; q < game.QuestionCount(); ++q) {
            if (!driver_->RunUntil([] { return Game() && Game()->IsInteractable(); }, 5)) return;
            for (int i = 0; i < GameViewController::kOptionCount; ++i) {
                auto* button = Game()->GetOptionButton(i);
                if (button->Option().isAnswer) {
                    button->OnClick();
                    break;
                }
            }
            if (q + 1 < game.QuestionCount()) driver_->RunUntil([&game, q] { return game.CurrentQuestionIndex() != q; }, 5);
        }
        driver_->RunUntil([this] { return Win() && Win()->GiftGem(); }, 8);
    }
    // The first level on screen with the pause popup over it, settled.
    void OpenPause() {
        auto& views = Brindle::SystemManager::UI()->View();
        while (views.TryQuitView(true)) {
        }
        Brindle::SystemManager::GameSystem()->Game().StartGame(TagType::Normal, GameMode::Normal, 0, 0);
        driver_->RunUntil([this] { return Game() && Game()->IsInteractable(); }, 5);
        views.EnterView(Brindle::UI::View::ViewType::Pause);
        driver_->Seconds(1);
    }
    // The chapter gift is over once it was paid and its gems landed.
    bool GiftGiven() const {
        auto* win = Win();
        return !win || (win->Paid() > 0 && Brindle::SystemManager::Player()->GemCache() == 0);
    }
    static GameViewController* Game() {
        return dynamic_cast<GameViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }
    static WinViewController* Win() {
        return dynamic_cast<WinViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }

private:
};

void BM_WinChapterGiftFrame(benchmark::State& state) {
    Session session;
    session.StartChapterGift();
    for (auto _ : state) {
        session.Driver().Frames(1);
        if (session.GiftGiven()) {
            state.PauseTiming();
            session.StartChapterGift();
            state.ResumeTiming();
        }
    }
    state.counters["graphics"] = static_cast<double>(session.Driver().frontend().CurrentDrawList().graphicCount);
}
BENCHMARK(BM_WinChapterGiftFrame)->Unit(benchmark::kMicrosecond);

void BM_WinChapterGiftDraw(benchmark::State& state) {
    Session session;
    session.StartChapterGift();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Engine::Rasterizer raster(renderer);
        Engine::DrawList list;
        for (auto _ : state) {
            state.PauseTiming();
            session.Driver().Frames(1);
            if (session.GiftGiven()) session.StartChapterGift();
            list.Build();
            state.ResumeTiming();
            raster.Render(list, 1080, 1920);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_WinChapterGiftDraw)->Unit(benchmark::kMillisecond);

// A popup over the game screen: its backdrop covers the whole surface.
void BM_PausePopupDraw(benchmark::State& state) {
    Session session;
    session.OpenPause();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Engine::Rasterizer raster(renderer);
        Engine::DrawList list;
        session.Driver().Frames(1);
        list.Build();
        for (auto _ : state) raster.Render(list, 1080, 1920);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_PausePopupDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
