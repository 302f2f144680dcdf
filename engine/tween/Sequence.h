#pragma once
// A sequence: one timeline of tweens, intervals and callbacks, played, looped and
// controlled as one tween.
//
//   auto s = Engine::Sequence::Create();
//   s.Append(moveIn).Join(fadeIn).AppendInterval(0.5f).AppendCallback([] { ... });
//
// A tween put into a sequence is owned by it: it no longer runs on its own, its handle
// ignores operations, and it takes its start value when the playhead reaches it. Parts are
// added before the sequence first plays; later additions are ignored (with a warning).
// SetEase on a sequence bends its whole timeline (linear by default); the parts keep their
// own eases. An endless part runs one loop inside a sequence.
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

namespace detail {
class SequenceState;
}

class Sequence : public Tween {
public:
    Sequence() = default;
    // An empty sequence, playing from the next frame unless paused.
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the start of the tween added last (by Append, Join, Insert or Prepend).
    Sequence& Join(const Tween& tween);
    // At `at` seconds from the start of the timeline.
    Sequence& Insert(float at, const Tween& tween);
    // At the start; everything else moves later by the tween's length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float at, std::function<void()> fn);

    // The fluent settings of Tween, returning the sequence.
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
    Sequence& SetAutoPlay(bool autoPlay) { Tween::SetAutoPlay(autoPlay); return *this; }
    Sequence& SetLink(std::weak_ptr<const void> token) { Tween::SetLink(std::move(token)); return *this; }
    template <typename T>
    Sequence& SetLink(const T* target) {
        Tween::SetLink(target);
        return *this;
    }
    template <typename T>
    Sequence& SetLink(const Ref<T>& target) {
        Tween::SetLink(target);
        return *this;
    }
    Sequence& OnPlay(std::function<void()> fn) { Tween::OnPlay(std::move(fn)); return *this; }
    Sequence& OnPause(std::function<void()> fn) { Tween::OnPause(std::move(fn)); return *this; }
    Sequence& OnRewind(std::function<void()> fn) { Tween::OnRewind(std::move(fn)); return *this; }
    Sequence& OnComplete(std::function<void()> fn) { Tween::OnComplete(std::move(fn)); return *this; }
    Sequence& OnKill(std::function<void()> fn) { Tween::OnKill(std::move(fn)); return *this; }
    Sequence& OnUpdate(std::function<void()> fn) { Tween::OnUpdate(std::move(fn)); return *this; }
    Sequence& OnStepComplete(std::function<void()> fn) { Tween::OnStepComplete(std::move(fn)); return *this; }

private:
    explicit Sequence(std::shared_ptr<detail::TweenState> state) : Tween(std::move(state)) {}
    detail::SequenceState* Seq() const;
};

}  // namespace Engine
