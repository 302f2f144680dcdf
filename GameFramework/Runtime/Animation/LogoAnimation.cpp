/*
 * Drives each logo part with its own coroutine, so the parts run side by side and share no state.
 * A routine eases its part to a first pose, waits for that, then starts an endless yoyo tween and
 * ends, leaving the tween to run by itself. Play() starts them all, either from Start() or from an
 * outside caller.
 */
#include "GameFramework/Runtime/Animation/LogoAnimation.h"

#include "engine/core/Random.h"
#include "engine/tween/TweenShortcuts.h"

namespace GameFramework::Animation {

// Layout fields are set after the component is added, so "created" is the first frame.
void LogoAnimation::Start() {
    if (playOnAwake) Play();
}

void LogoAnimation::Play() {
    // The first angle is negated, the second is not: the left light turns to -5 in 2 s, then
    // swings between -5 and 15, 4 s each way.
    StartRoutine(Rotate(lightLeft, 4, 5, 15));
    // Two negative values still give a swing, from +10 to -10.
    StartRoutine(Rotate(lightRight, 5, -10, -10));
    StartRoutine(Rotate(hand, 1, -10, -5));
    StartRoutine(Scale(flash, 2, 0.9f, 1.1f));
    for (const auto& star : stars) {
        const float r1 = Engine::Random::Value01Inclusive();
        const float r2 = Engine::Random::Value01Inclusive();
        const float r3 = Engine::Random::Value01Inclusive();
        // With draws from 0 to 1, a star takes 1 to 2 s per swing, between a low scale of 0.5 to
        // 0.7 and a high one of 1.1 to 1.2, so the stars drift out of step.
        StartRoutine(Scale(star, 1 + r1, 0.5f + 0.2f * r2, 1.1f + 0.1f * r3));
    }
}

Engine::Routine LogoAnimation::Rotate(Engine::Ref<Engine::GameObject> target, float duration, float first,
                                      float second) {
    if (!target) co_return;
    auto in = Engine::TweenRotate(target->transform(), -first, duration / 2, Engine::RotateMode::Shortest)
                  .SetEase(Engine::Ease::InOutSine);
    co_await in.WaitForCompletion();
    // The object may have been destroyed during the wait, so the reference is tested again.
    if (!target) co_return;
    Engine::TweenRotate(target->transform(), second, duration, Engine::RotateMode::Shortest)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

Engine::Routine LogoAnimation::Scale(Engine::Ref<Engine::GameObject> target, float duration, float first,
                                     float second) {
    if (!target) co_return;
    auto in = Engine::TweenScale(target->transform(), first, duration / 2).SetEase(Engine::Ease::InOutSine);
    co_await in.WaitForCompletion();
    if (!target) co_return;
    Engine::TweenScale(target->transform(), second, duration)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace GameFramework::Animation
