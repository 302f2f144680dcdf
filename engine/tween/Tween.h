#pragma once
// Tweens: values that move from where they are to an end value over time.
//
//   Engine::Tween t = Engine::Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.25f)
//                         .SetEase(Engine::Ease::InOutSine)
//                         .OnComplete([] { ... });
//
// A tween plays by itself from the next frame (unless SetAutoPlay(false) or Pause() is
// called first), takes its start value from the getter when its delay is over, and is
// discarded when it completes. A Tween is a handle: copies share one tween, an empty or
// discarded handle ignores every operation, and queries on it answer false or 0.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

// How values of a type are blended and added. Types with +, - and * float work as they
// are; specialise this for others.
template <typename T>
struct TweenValue {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
};

template <>
struct TweenValue<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

namespace detail {

template <typename T>
class ValueTweenState final : public TweenState {
public:
    std::function<T()> getter;
    std::function<void(T)> setter;
    T end{};
    bool relative = false;
    // Adjusts the end once the start is known (e.g. the short way round for angles).
    std::function<T(const T& from, const T& to)> resolveEnd;

    T from{};
    T to{};

protected:
    void Startup() override {
        from = getter ? getter() : T{};
        to = relative ? TweenValue<T>::Add(from, end) : end;
        if (resolveEnd) to = resolveEnd(from, to);
    }
    void RenderLocal(double local, bool forward, bool /*fire*/) override {
        const float t = duration > 0.0f ? static_cast<float>(local / duration) : (forward ? 1.0f : 0.0f);
        if (setter) setter(TweenValue<T>::Lerp(from, to, EaseValue(ease, t)));
    }
};

}  // namespace detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    // A tween of the value behind getter/setter from its current value to `end`.
    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        auto s = std::make_shared<detail::ValueTweenState<T>>();
        s->getter = std::move(getter);
        s->setter = std::move(setter);
        s->end = std::move(end);
        s->duration = duration > 0.0f ? duration : 0.0f;
        return Start(std::move(s));
    }

    // The same, to the current value plus `change`.
    template <typename Getter, typename Setter>
    static Tween By(Getter getter, Setter setter, std::decay_t<std::invoke_result_t<Getter&>> change,
                    float duration) {
        Tween t = To(std::move(getter), std::move(setter), std::move(change), duration);
        t.ValueState<std::decay_t<std::invoke_result_t<Getter&>>>()->relative = true;
        return t;
    }

    // An angle in degrees to `end` the short way round (at most half a turn).
    template <typename Getter, typename Setter>
    static Tween AngleTo(Getter getter, Setter setter, float end, float duration) {
        Tween t = To(std::move(getter), std::move(setter), end, duration);
        t.ValueState<float>()->resolveEnd = &ShortestAngleEnd;
        return t;
    }

    // A position along a curved path (constant speed along its samples). The path starts
    // where getter() is when the tween starts, unless the path has a fixed start.
    static Tween Along(std::function<Vec2()> getter, std::function<void(Vec2)> setter, BezierPath path,
                       float duration);

    // The end angle that is at most half a turn from `from` and shows the same as `to`.
    static float ShortestAngleEnd(const float& from, const float& to);

    // Fluent settings; each returns this handle. Settings that change the length of a
    // tween (delay, loops) are ignored once it is part of a sequence.
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetEase(Ease ease);
    Tween& SetUpdate(bool unscaledTime);  // true: runs on real time, ignoring the time scale
    Tween& SetAutoPlay(bool autoPlay);    // false: waits for Play()
    // Killed (at the next frame, or before its next step in a sequence) once the token
    // expires, so a tween never touches an object that is gone.
    Tween& SetLink(std::weak_ptr<const void> token);
    // Linked to a scene object or component (anything with a liveness token); a null
    // target kills the tween at once.
    template <typename T>
        requires requires(const T& t) { t.LivenessToken(); }
    Tween& SetLink(const T* target) {
        return SetLink(target ? std::weak_ptr<const void>(target->LivenessToken()) : std::weak_ptr<const void>{});
    }
    template <typename T>
    Tween& SetLink(const Ref<T>& target) {
        return SetLink(static_cast<const T*>(target.get()));
    }

    // Callbacks; each call adds one, they run in the order added.
    Tween& OnPlay(std::function<void()> fn);      // starts or resumes playing
    Tween& OnPause(std::function<void()> fn);
    Tween& OnRewind(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);  // reached the end (then it is discarded)
    Tween& OnKill(std::function<void()> fn);      // killed, or discarded after completing
    Tween& OnUpdate(std::function<void()> fn);    // after every step
    Tween& OnStepComplete(std::function<void()> fn);  // end of every loop

    // Operations; no-ops on an empty or discarded handle and on parts of a sequence
    // (the sequence is the one to control).
    void Play() const;
    void Pause() const;
    void TogglePause() const;
    // Back to the start, the delay included; values show the start; stops playing.
    void Rewind() const;
    // From the start, the delay included, and plays.
    void Restart() const;
    // Jumps to the end (an endless tween to the end of its current loop), runs OnComplete,
    // and discards the tween. Works on a tween that never played.
    void Complete() const;
    // Stops without completing (OnComplete does not run; OnKill does).
    void Kill() const;

    // Queries.
    bool IsActive() const;  // false when empty, killed, or completed and discarded
    bool IsPlaying() const;
    bool IsComplete() const;
    float Delay() const;
    float ElapsedDelay() const;
    // One loop's length, or all loops (infinite when endless); without the delay.
    float Duration(bool includeLoops = true) const;
    // Time played after the delay: in all loops or in the current one.
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int Loops() const;
    int CompletedLoops() const;

    // For routines: `co_await tween.WaitForCompletion();` (or `co_await tween;`) resumes
    // in the frame after the tween completed or was killed (at once if it is not active).
    WaitUntil WaitForCompletion() const;
    bool keepWaiting() const;

    bool IsEmpty() const { return state_ == nullptr; }
    explicit operator bool() const { return state_ != nullptr; }
    friend bool operator==(const Tween& a, const Tween& b) { return a.state_ == b.state_; }

    const std::shared_ptr<detail::TweenState>& State() const { return state_; }

protected:
    static Tween Start(std::shared_ptr<detail::TweenState> s) {
        TweenSystem::Add(s);
        return Tween(std::move(s));
    }
    template <typename T>
    detail::ValueTweenState<T>* ValueState() const {
        return static_cast<detail::ValueTweenState<T>*>(state_.get());
    }

    std::shared_ptr<detail::TweenState> state_;
};

}  // namespace Engine
