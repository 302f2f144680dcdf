#include "tests/support/EngineReset.h"

#include <optional>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/core/Workers.h"
#include "engine/input/EventSystem.h"
#include "engine/net/Http.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Consent.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Fonts.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Images.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenSystem.h"

namespace TestSupport {
namespace {

// Lets the workers and the network finish (requests still in flight are aborted) and runs
// every completion they handed to the main thread, including what those start in turn.
void Settle() {
    for (int round = 0; round < 16; ++round) {
        Engine::Workers::WaitIdle();
        Engine::Http::Shutdown();
        if (Engine::MainThread::Pending() == 0) return;
        Engine::MainThread::Drain();
    }
}

// A killed tween's OnKill may start another one.
void KillTweens() {
    for (int round = 0; round < 16 && Engine::TweenSystem::KillAll() > 0; ++round) {
    }
    Engine::TweenSystem::Update(0.0f, 0.0f);  // drops the killed ones
}

}  // namespace

void RestartEngine() {
    Engine::MainThread::BindToCurrentThread();
    // Completions meet the objects they were meant for, before those go.
    Settle();
    KillTweens();
    Engine::Scene::Clear();
    Engine::Routines::Clear();
    KillTweens();
    Settle();

    Engine::Time::Reset(Engine::ClockMode::FixedStep);
    Engine::Application::Reset();
    Engine::Input::Reset();
    Engine::EventSystem::Reset();
    Engine::Consent::Reset();
    Engine::Ads::Reset();

    Engine::Audio::Shutdown();
    Engine::AudioClip::ClearCache();
    Engine::Fonts::Clear();
    Engine::Sprite::ClearCache();
    Engine::SpriteAtlases::ClearCache();
    Engine::Images::ClearCache();
    Engine::Resources::ResetWarnings();
    Engine::Prefs::Reset();
    Engine::Analytics::Flush();
}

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
}

}  // namespace TestSupport
