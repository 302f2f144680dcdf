/*
 * Implements the handle side of tweens: settings, operations and queries that forward to a shared
 * state object, plus the tween that follows a path. Time is stored as one position that includes
 * the delay, and the queries derive delay, loop and total figures from it. Settings write to the
 * state directly, while playback operations go through its methods, which handle callbacks and
 * nesting. An empty handle is accepted everywhere and changes nothing.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Guards settings that change a tween's length. A sequence adds that length to its own duration
// when it takes the tween, so a later change would no longer match the timeline.
bool Editable(const std::shared_ptr<detail::TweenState>& s, const char* what) {
    if (!s) return false;
    if (s->nested) {
        Log::Warning(std::string("Tween: ") + what + " ignored on a tween inside a sequence");
        return false;
    }
    return true;
}
class PathTweenState final : public detail::TweenState {
public:
    std::function<Vec2()> getter;
    std::function<void(Vec2)> setter;
    BezierPath path;
    PolylinePath sampled;

protected:
    // Sampled once, when the tween first enters its content, so the path begins at the position
    // the getter gives then and later changes to the target do not bend it.
    void Startup() override { sampled = path.Sample(getter ? getter() : Vec2{}); }
    void RenderLocal(double local, bool forward, bool /*fire*/) override {
        // Without a duration there is nothing to divide by, so the direction picks the end:
        // forward shows the last point, backward the first.
        const float t = duration > 0.0f ? static_cast<float>(local / duration) : (forward ? 1.0f : 0.0f);
        if (setter) setter(sampled.PointAt(EaseValue(ease, t)));
    }
};

// A completed tween counts as finished even before it is killed, and a part of a sequence also
// finishes when that sequence dies.
bool Finished(const std::shared_ptr<detail::TweenState>& s) { return !s || !s->Alive() || s->complete; }

}  // namespace

Tween Tween::Along(std::function<Vec2()> getter, std::function<void(Vec2)> setter, BezierPath path,
                   float duration) {
    auto s = std::make_shared<PathTweenState>();
    s->getter = std::move(getter);
    s->setter = std::move(setter);
    s->path = std::move(path);
    // Negative and NaN durations both fail the comparison and become 0.
    s->duration = duration > 0.0f ? duration : 0.0f;
    return Start(std::move(s));
}

WaitUntil Tween::WaitForCompletion() const {
    // The condition holds its own reference to the state, so the wait still works after this
    // handle is cleared or reassigned.
    return WaitUntil::Of([s = state_] { return Finished(s); });
}

bool Tween::keepWaiting() const { return !Finished(state_); }

// Keeps the difference above -180 and up to 180. From 350 to 10 the difference is -340, which
// becomes 20, so the result is 370 and the angle keeps rising through 360. An exact half turn
// always goes the positive way.
float Tween::ShortestAngleEnd(const float& from, const float& to) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return from + delta;
}

Tween& Tween::SetDelay(float seconds) {
    if (Editable(state_, "SetDelay")) state_->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Editable(state_, "SetLoops")) {
        // Any negative count becomes -1 for endless, and 0 becomes a single loop.
        state_->loops = loops < 0 ? -1 : std::max(loops, 1);
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    // Allowed inside a sequence too, because an ease reshapes the motion without changing its
    // length.
    if (state_) state_->ease = ease;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (state_) state_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoPlay(bool autoPlay) {
    // Only a tween that has not started playing yet is affected.
    if (state_ && !state_->nested && !state_->killed && !state_->playAnnounced) state_->playing = autoPlay;
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> token) {
    if (state_) {
        state_->link = std::move(token);
        // Kept apart from the token because an empty token also reads as expired. The flag tells a
        // tween linked to a null target, which must die, from one that was never linked.
        state_->hasLink = true;
    }
    return *this;
}

// A callback added while the same list is running joins after that run, and an empty function is
// dropped.
Tween& Tween::OnPlay(std::function<void()> fn) {
    if (state_) state_->onPlay.Add(std::move(fn));
    return *this;
}
Tween& Tween::OnPause(std::function<void()> fn) {
    if (state_) state_->onPause.Add(std::move(fn));
    return *this;
}
Tween& Tween::OnRewind(std::function<void()> fn) {
    if (state_) state_->onRewind.Add(std::move(fn));
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (state_) state_->onComplete.Add(std::move(fn));
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (state_) state_->onKill.Add(std::move(fn));
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (state_) state_->onUpdate.Add(std::move(fn));
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (state_) state_->onStepComplete.Add(std::move(fn));
    return *this;
}

// Each operation holds its own reference: a callback may clear the very handle it was
// called through (e.g. `tween = {}` in OnKill).
void Tween::Play() const {
    if (auto s = state_) s->Play();
}
void Tween::Pause() const {
    if (auto s = state_) s->Pause();
}
void Tween::TogglePause() const {
    if (auto s = state_) {
        if (s->playing) {
            s->Pause();
        } else {
            s->Play();
        }
    }
}
void Tween::Rewind() const {
    if (auto s = state_) s->Rewind(true);
}
void Tween::Restart() const {
    if (auto s = state_) s->Restart();
}
void Tween::Complete() const {
    if (auto s = state_) s->Complete();
}
void Tween::Kill() const {
    if (auto s = state_) s->Kill();
}

bool Tween::IsActive() const { return state_ && state_->Alive(); }
bool Tween::IsPlaying() const { return state_ && state_->Alive() && state_->PlayingNow(); }
bool Tween::IsComplete() const { return state_ && state_->complete; }
float Tween::Delay() const { return state_ ? state_->delay : 0.0f; }

float Tween::ElapsedDelay() const {
    if (!state_) return 0.0f;
    // With a delay of 0.5, position 0.3 gives 0.3 and any position past the delay gives 0.5.
    return static_cast<float>(std::min(state_->position, static_cast<double>(state_->delay)));
}

float Tween::Duration(bool includeLoops) const {
    if (!state_) return 0.0f;
    if (!includeLoops) return state_->duration;
    return static_cast<float>(state_->ContentSpan());
}

float Tween::Elapsed(bool includeLoops) const {
    if (!state_) return 0.0f;
    const double c = std::max(0.0, state_->position - state_->delay);
    if (includeLoops || state_->duration <= 0.0f) return static_cast<float>(c);
    const double d = state_->duration;
    const int l = state_->EffectiveLoops();
    if (l >= 0 && c >= d * l) return static_cast<float>(d);
    return static_cast<float>(c - std::floor(c / d) * d);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    if (!state_) return 0.0f;
    const float total = Duration(includeLoops);
    // Without a length there is no ratio, so the answer is all or nothing. An endless total below
    // gives 0, as no finite time is a share of it.
    if (total <= 0.0f) return state_->complete ? 1.0f : 0.0f;
    if (std::isinf(total)) return 0.0f;
    return std::clamp(Elapsed(includeLoops) / total, 0.0f, 1.0f);
}

int Tween::Loops() const { return state_ ? state_->loops : 0; }
int Tween::CompletedLoops() const { return state_ ? state_->CompletedLoops() : 0; }

}  // namespace Engine
