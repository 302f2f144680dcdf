/*
 * Puts the engine's shared state back between tests. ResetEngine first restarts the engine, then
 * clears what a restart leaves in place, such as settings, templates, hooks and clocks.
 */
#include "tests/support/EngineReset.h"

#include "engine/resources/Resources.h"

#include <optional>

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/net/Http.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Templates.h"
#include "engine/testing/Relaunch.h"

namespace TestSupport {

void RestartEngine() { Engine::RestartEngine(); }

void ResetEngine() {
    RestartEngine();
    // Writes what it holds before a test's folder goes, and forgets a provider a test set.
    Engine::Analytics::Reset();
    Engine::Templates::Clear();
    Engine::Settings::Clear();
    Engine::Platform::SetLocaleOverride(std::nullopt);
    Engine::Platform::SetOpenUrlHook(nullptr);
    Engine::Platform::OnMessage().Clear();
    Engine::WallClock::UseSystemClock();
    Engine::Random::Seed(Engine::Random::kInitialSeed);
    Engine::Paths::SetResourcesDir(Engine::Paths::kDefaultResourcesDir);
    Engine::Resources::SetRemote({}, {});
    // Undoes NetworkTimeOnTheVirtualClock, so a fixture that wants virtual time-outs has to call
    // that after ResetEngine.
    Engine::NetworkClock::SetSource(nullptr);
}

void NetworkTimeOnTheVirtualClock() {
    // Passed as a function, so the time is read whenever the source is called, not fixed here.
    Engine::NetworkClock::SetSource([] { return Engine::Time::realtimeSinceStartup(); });
}

}  // namespace TestSupport
