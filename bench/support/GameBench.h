#pragma once
// The whole game booted headless through the test driver for a benchmark: a fresh data
// directory of its own, the build's content, a fixed day and seed, the lessons read and no
// prompt due. It goes the way a player's quit goes, and takes its directory with it.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "FrameworkTools/DateTime.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/WallClock.h"
#include "engine/core/Workers.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Templates.h"
#include "engine/testing/TestDriver.h"
#include "game/Game/GameSystemManager.h"
#include "game/GameScene.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/DailyReward/DailyRewardManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"

class GameBench {
public:
    Engine::TestDriver& Driver() { return *driver_; }

protected:
    // `name` names the data directory; `registerTemplates` puts up the screens the run needs;
    // `beforeLaunch` sets what the launch should find (settings); with `settle` the boot waits
    // until the level collections are loaded.
    GameBench(const std::string& name, void (*registerTemplates)(), const std::function<void()>& beforeLaunch = {},
              bool settle = true) {
        dir_ = std::filesystem::temp_directory_path() / ("brindle-" + name + "-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Engine::Paths::SetDataDir(dir_.string());
        Engine::Paths::SetResourcesDir(BRINDLE_BENCH_RESOURCES);
        Engine::Prefs::Reset();
        if (beforeLaunch) beforeLaunch();
        Engine::WallClock::Set(FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 0, 0).ToTimePoint(), true);
        Engine::MainThread::BindToCurrentThread();
        Engine::Random::Seed(7);
        Engine::Templates::Clear();
        registerTemplates();
        driver_ = std::make_unique<Engine::TestDriver>([] { Brindle::BuildGameScene(); });
        driver_->Frames(1);
        if (settle) {
            auto& levels = Brindle::SystemManager::GameSystem()->Level();
            for (int i = 0; i < 900 && (levels.IsLoading() || i < 2); ++i) {
                Engine::Workers::WaitIdle();
                driver_->Frames(1);
            }
        }
        using Brindle::Strategy::Guide::GuideType;
        for (auto type : {GuideType::AddTimeItem, GuideType::HintItem, GuideType::Time, GuideType::Question,
                          GuideType::QuestionAndOptions}) {
            Brindle::SystemManager::Strategy()->Guide().GuideComplete(type);
        }
        // Today's reward was offered and the rate prompt seen: no popup comes between a
        // benchmark and the screen it measures.
        Brindle::SystemManager::Strategy()->DailyReward().DailyRewardData().SetIsCanShowPopup(false);
        Brindle::SystemManager::Storage()->UserData().Rate().SetIsRateShown(true);
    }
    ~GameBench() {
        driver_->Quit();
        Engine::Workers::WaitIdle();
        Engine::MainThread::Drain();
        driver_.reset();
        Engine::Routines::Clear();
        Engine::Templates::Clear();
        Engine::Prefs::Reset();
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_;
    std::unique_ptr<Engine::TestDriver> driver_;
};
