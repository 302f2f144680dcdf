#include "engine/testing/Relaunch.h"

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
#include "engine/render/Text.h"
#include "engine/resources/Images.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteAtlas.h"
#include "engine/resources/Templates.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {
namespace {

// Lets the workers and the network finish (requests still in flight are aborted) and runs
// every completion they handed to the main thread, including what those start in turn.
void Settle() {
    for (int round = 0; round < 16; ++round) {
        Workers::WaitIdle();
        Http::Shutdown();
        if (MainThread::Pending() == 0) return;
        MainThread::Drain();
    }
}

// A killed tween's OnKill may start another one.
void KillTweens() {
    for (int round = 0; round < 16 && TweenSystem::KillAll() > 0; ++round) {
    }
    TweenSystem::Update(0.0f, 0.0f);  // drops the killed ones
}

}  // namespace

void RestartEngine() {
    MainThread::BindToCurrentThread();
    // Completions meet the objects they were meant for, before those go.
    Settle();
    KillTweens();
    Scene::Clear();
    Routines::Clear();
    KillTweens();
    Settle();

    Time::Reset(ClockMode::FixedStep);
    Application::Reset();
    Input::Reset();
    EventSystem::Reset();
    Consent::Reset();
    Ads::Reset();

    Audio::Shutdown();
    AudioClip::ClearCache();
    Fonts::Clear();
    Text::ClearPictureCache();
    Sprite::ClearCache();
    SpriteAtlases::ClearCache();
    Images::ClearCache();
    Resources::ResetWarnings();
    Prefs::Reset();
    Analytics::Flush();
}

}  // namespace Engine
