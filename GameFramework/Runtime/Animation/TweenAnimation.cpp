/*
 * Wraps a tween as an animation whose state follows the tween's own callbacks. The control methods
 * go through GetTween(), which reuses the live tween or builds and wires a new one, while Stop()
 * and the destructor touch only an existing one. Callbacks lead to SetState(), which notifies
 * listeners.
 */
#include "GameFramework/Runtime/Animation/TweenAnimation.h"

namespace GameFramework::Animation {

TweenAnimation::TweenAnimation(CreateTween create) : tweenCreate(std::move(create)) {}

TweenAnimation::~TweenAnimation() {
    // Must come before the kill: the expired token keeps the kill callback from raising Stopped
    // during destruction.
    alive.reset();
    if (tween.IsActive()) tween.Kill();
}

Engine::Tween& TweenAnimation::GetTween() {
    if (tween.IsActive()) return tween;
    tween = tweenCreate ? tweenCreate() : Engine::Tween();
    if (!tween.IsActive()) return tween;
    // Rewound before the callbacks are attached, so preparing the tween raises no state change.
    tween.Rewind();
    std::weak_ptr<int> token = alive;
    auto on = [this, token](AnimationState state) {
        return [this, token, state] {
            // The token is tested before the captured this is used, as the object may already be
            // gone.
            if (!token.expired()) SetState(state);
        };
    };
    tween.OnPlay(on(AnimationState::Playing))
        .OnPause(on(AnimationState::Paused))
        .OnRewind(on(AnimationState::Stopped))
        .OnComplete(on(AnimationState::Completed))
        .OnKill(on(AnimationState::Stopped));
    return tween;
}

void TweenAnimation::SetState(AnimationState state) {
    // Repeats are dropped, so a rewind followed by a kill raises Stopped once.
    if (animationState == state) return;
    animationState = state;
    onStateChanged.Invoke(this, state);
}

void TweenAnimation::Restart() { GetTween().Restart(); }
void TweenAnimation::Play() { GetTween().Play(); }
void TweenAnimation::Pause() { GetTween().Pause(); }
void TweenAnimation::TogglePause() { GetTween().TogglePause(); }
void TweenAnimation::Rewind() { GetTween().Rewind(); }

void TweenAnimation::Complete() {
    // A listener of the completion may destroy this object.
    std::weak_ptr<int> token = alive;
    GetTween().Complete();
    if (token.expired()) return;
    // Stopped may mean that the tween completed and was then discarded, so only Playing or Paused
    // is turned into Completed here.
    if (animationState != AnimationState::Stopped && animationState != AnimationState::Completed) {
        SetState(AnimationState::Completed);
    }
}

void TweenAnimation::Stop() {
    // Nothing alive means nothing to stop: the state is already Stopped.
    if (tween.IsActive()) tween.Kill();
}

}  // namespace GameFramework::Animation
