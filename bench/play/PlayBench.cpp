// Frame cost on the game screen with the real content, headless at the design resolution:
// while gems fly into the counter, and while the screen moves on to the next question.
// "Frame" is one loop frame (input, update, routines, tweens, layout, draw-list build);
// "Draw" rasterises that frame's draw list into the 1080 x 1920 software surface.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkTools/DateTime.h"
#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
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
#include "game/Player/GemSpawner.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/Game/GameTemplates.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

#include "GameBench.h"

namespace {

using Brindle::UI::Game::GameViewController;

// The game booted on a fresh data directory with level `level` on screen.
class Session : public GameBench {
public:
    Session() : GameBench("play", &Brindle::UI::Game::GameTemplates::Register) {
        Start(0);
    }

    void Start(int question) {
        auto& game = Brindle::SystemManager::GameSystem()->Game();
        game.StartGame(game.CurrentTag(), game.CurrentGameMode(), game.CurrentLevelIndex(), question);
        driver_->Frames(1);
        driver_->RunUntil([this] { return View() && View()->IsInteractable(); }, 3);
        driver_->Seconds(0.5);
    }
    GameViewController* View() const {
        return dynamic_cast<GameViewController*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }
    void AnswerRight() {
        auto* view = View();
        for (int i = 0; i < GameViewController::kOptionCount; ++i) {
            auto* button = view->GetOptionButton(i);
            if (button->Option().isAnswer) {
                button->OnClick();
                return;
            }
        }
    }

private:
};

void KeepGemsFlying() {
    auto* spawner = Brindle::Player::GemSpawner::Live();
    if (spawner && spawner->FlyingCount() == 0) Brindle::Player::GemSpawner::Spawn({540, 700}, 1, 10);
}

void BM_GemFlightFrame(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        KeepGemsFlying();
        session.Driver().Frames(1);
    }
    state.counters["graphics"] = static_cast<double>(session.Driver().frontend().CurrentDrawList().graphicCount);
}
BENCHMARK(BM_GemFlightFrame)->Unit(benchmark::kMicrosecond);

void BM_NextQuestionFrame(benchmark::State& state) {
    // Every frame measured lies in a transition: answered, 1 s wait, the countdown shrinks,
    // options flip, the new question comes in.
    Session session;
    session.AnswerRight();
    // The mean hides the one frame that builds the next question: the median over the
    // questions of each one's slowest frame shows it.
    double slowest = 0;
    std::vector<double> slowestPerQuestion;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        session.Driver().Frames(1);
        slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        auto* view = session.View();
        if (view && view->IsInteractable()) {
            state.PauseTiming();
            slowestPerQuestion.push_back(slowest);
            slowest = 0;
            auto& game = Brindle::SystemManager::GameSystem()->Game();
            if (game.CurrentQuestionIndex() + 1 >= game.QuestionCount()) session.Start(0);
            session.AnswerRight();
            state.ResumeTiming();
        }
    }
    if (!slowestPerQuestion.empty()) {
        auto mid = slowestPerQuestion.begin() + static_cast<std::ptrdiff_t>(slowestPerQuestion.size() / 2);
        std::nth_element(slowestPerQuestion.begin(), mid, slowestPerQuestion.end());
        state.counters["slowest_frame_us"] = *mid;
        state.counters["questions"] = static_cast<double>(slowestPerQuestion.size());
    }
}
BENCHMARK(BM_NextQuestionFrame)->Unit(benchmark::kMicrosecond);

// Rasterising the draw list of each frame that `step` runs (the step is not timed).
template <typename Step>
void RunDraw(benchmark::State& state, Step step) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        Engine::Rasterizer raster(renderer);
        Engine::DrawList list;
        // The first frame makes the textures; the timed ones draw from them.
        list.Build();
        raster.Render(list, 1080, 1920);
        for (auto _ : state) {
            state.PauseTiming();
            step();
            list.Build();
            state.ResumeTiming();
            raster.Render(list, 1080, 1920);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

void BM_GemFlightDraw(benchmark::State& state) {
    Session session;
    RunDraw(state, [&] {
        KeepGemsFlying();
        session.Driver().Frames(1);
    });
}
BENCHMARK(BM_GemFlightDraw)->Unit(benchmark::kMillisecond);

void BM_NextQuestionDraw(benchmark::State& state) {
    Session session;
    session.AnswerRight();
    RunDraw(state, [&] {
        session.Driver().Frames(1);
        auto* view = session.View();
        if (view && view->IsInteractable()) {
            auto& game = Brindle::SystemManager::GameSystem()->Game();
            if (game.CurrentQuestionIndex() + 1 >= game.QuestionCount()) session.Start(0);
            session.AnswerRight();
        }
    });
}
BENCHMARK(BM_NextQuestionDraw)->Unit(benchmark::kMillisecond);

// The first frame of the game screen that a new renderer draws: every texture is made
// (and every picture that is only held compressed decoded) on the way.
void BM_GameScreenFirstDraw(benchmark::State& state) {
    Session session;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Engine::DrawList list;
    list.Build();
    for (auto _ : state) {
        auto raster = std::make_unique<Engine::Rasterizer>(renderer);
        raster->Render(list, 1080, 1920);
        state.PauseTiming();
        raster.reset();
        state.ResumeTiming();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_GameScreenFirstDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
