#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenState.h"

namespace Engine {

namespace {

struct Registry {
    std::vector<std::shared_ptr<detail::TweenState>> live;
    bool updating = false;
};

// Never destroyed: objects torn down at exit may still kill (or even start) tweens.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

bool Gone(const std::shared_ptr<detail::TweenState>& s) { return s->killed || s->nested; }

}  // namespace

void TweenSystem::Add(std::shared_ptr<detail::TweenState> state) {
    if (!state) return;
    InstallFrameHook();
    registry().live.push_back(std::move(state));
}

void TweenSystem::InstallFrameHook() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Application::AddFrameHook(FramePhase::Tweens, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    // A playing tween needs every frame.
    Application::AddIdleCheck([] { return PlayingCount() > 0 ? 0.0 : std::numeric_limits<double>::infinity(); });
}

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
    Registry& r = registry();
    if (r.updating) return;  // a callback asked for a nested frame; the current one goes on
    r.updating = true;
    // Index, not iterators: callbacks may add tweens (they wait for the next frame).
    const std::size_t count = r.live.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenState> s = r.live[i];
        if (Gone(s)) continue;
        if (s->hasLink && s->link.expired()) {
            s->Kill();
            continue;
        }
        if (!s->playing) continue;
        if (!s->playAnnounced) {
            s->playAnnounced = true;
            s->onPlay.Invoke();
            if (Gone(s) || !s->playing) continue;
        }
        const std::uint64_t v = s->version;
        const float dt = s->unscaled ? unscaledDeltaTime : deltaTime;
        s->MoveTo(s->position + std::max(dt, 0.0f), true, true);
        if (Gone(s) || s->version != v) continue;
        if (s->complete) s->Kill();  // a finished tween is discarded
    }
    auto& live = r.live;
    live.erase(std::remove_if(live.begin(), live.end(), Gone), live.end());
    r.updating = false;
}

std::size_t TweenSystem::KillAll() {
    Registry& r = registry();
    // Copy: OnKill callbacks may create new tweens; those survive.
    auto snapshot = r.live;
    std::size_t n = 0;
    for (auto& s : snapshot) {
        if (Gone(s)) continue;
        s->Kill();
        ++n;
    }
    if (!r.updating) {
        r.live.erase(std::remove_if(r.live.begin(), r.live.end(), Gone), r.live.end());
    }
    return n;
}

std::size_t TweenSystem::ActiveCount() {
    const auto& live = registry().live;
    return static_cast<std::size_t>(std::count_if(live.begin(), live.end(), [](const auto& s) { return !Gone(s); }));
}

std::size_t TweenSystem::PlayingCount() {
    const auto& live = registry().live;
    return static_cast<std::size_t>(
        std::count_if(live.begin(), live.end(), [](const auto& s) { return !Gone(s) && s->playing; }));
}

}  // namespace Engine
