#pragma once
// The whole game booted headless through the game harness for a benchmark: a fresh data
// directory of its own, the build's content, a fixed day and seed, the lessons read and no
// prompt due. It goes the way a player's quit goes, and takes its directory with it.
#include <functional>
#include <string>

#include "FrameworkTools/DateTime.h"
#include "app/GameHarness.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Templates.h"
#include "engine/testing/TestDriver.h"

class GameBench {
public:
    Engine::TestDriver& Driver() { return *driver_; }

protected:
    // `name` names the data directory; `registerTemplates` puts up the screens the run needs;
    // `beforeLaunch` sets what the launch should find (settings); with `settle` the boot waits
    // until the level collections are loaded.
    GameBench(const std::string& name, void (*registerTemplates)(), const std::function<void()>& beforeLaunch = {},
              bool settle = true)
        : game_(name + "-bench") {
        Engine::Paths::SetResourcesDir(BRINDLE_BENCH_RESOURCES);
        Engine::WallClock::Set(FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 0, 0).ToTimePoint(), true);
        Engine::Templates::Clear();
        registerTemplates();
        // No popup comes between a benchmark and the screen it measures.
        game_.Boot({.waitForContent = settle, .quiet = true, .beforeScene = beforeLaunch});
        driver_ = &game_.Driver();
    }
    ~GameBench() {
        game_.ShutDown();
        Engine::Templates::Clear();
        Engine::Prefs::Reset();
    }

    App::GameHarness game_;
    Engine::TestDriver* driver_ = nullptr;
};
