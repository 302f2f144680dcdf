/*
 * Builds one looping sequence that moves one or two rectangles from the start point to the end
 * point. Initialisation puts them at the start, and Play() discards the previous sequence before
 * filling a new one from the current settings. Duration, interval and delay are read at that
 * moment, so later changes need another Play().
 */
#include "GameFramework/Runtime/Animation/ShinyAnimation.h"

#include <algorithm>

#include "engine/tween/TweenShortcuts.h"

namespace GameFramework::Animation {

void ShinyAnimation::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();
    PlaceAtStart();
}

// Layout fields are set after the component is added, so "created" is the first frame.
void ShinyAnimation::Start() {
    Initialize();
    if (playOnAwake) Play();
}

void ShinyAnimation::PlaceAtStart() {
    transform().SetAnchoredPosition(start);
    if (auto* second = shiny2.get()) second->transform().SetAnchoredPosition(start);
}

void ShinyAnimation::SetStartAndEnd(Engine::Vec2 from, Engine::Vec2 to) {
    start = from;
    end = to;
    PlaceAtStart();
}

void ShinyAnimation::Play() {
    Initialize();
    ResetSequence(sequence)
        .Append(Engine::TweenAnchorPos(transform(), end, duration).SetEase(Engine::Ease::InOutSine))
        .AppendInterval(interval);
    if (auto* second = shiny2.get()) {
        // With a duration of 3 the second sweep begins at 2 s; at 1 or less the clamp makes both
        // begin together at 0.
        sequence.Insert(std::max(0.0f, duration - 1.0f),
                        Engine::TweenAnchorPos(second->transform(), end, duration).SetEase(Engine::Ease::InOutSine));
    }
    sequence.SetLoops(-1, Engine::LoopType::Restart).SetDelay(delay).SetLink(LivenessToken());
}

void ShinyAnimation::OnDestroy() {
    // The sequence is stopped before the base class tears down, while the rectangles it moves are
    // still this object's concern.
    KillTween(sequence);
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace GameFramework::Animation
