/*
 * Forwards the building calls of a sequence handle to its SequenceState, which holds the timeline.
 * Create registers that state with TweenSystem and wraps it in a handle; each later call fetches
 * it through Seq, passes on the other tween's state, and returns the same handle for chaining. On
 * a handle without state the calls do nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceState.h"

namespace Engine {

Sequence Sequence::Create() {
    auto s = std::make_shared<detail::SequenceState>();
    TweenSystem::Add(s);
    return Sequence(std::move(s));
}

// The unchecked cast relies on Create, which puts only a SequenceState into the handle; a null
// state stays null, which the callers test.
detail::SequenceState* Sequence::Seq() const { return static_cast<detail::SequenceState*>(state_.get()); }

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = Seq()) s->Append(tween.State());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = Seq()) s->Join(tween.State());
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto* s = Seq()) s->Insert(at, tween.State());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (auto* s = Seq()) s->Prepend(tween.State());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = Seq()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Seq()) s->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = Seq()) s->AppendCallback(std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto* s = Seq()) s->InsertCallback(at, std::move(fn));
    return *this;
}

}  // namespace Engine
