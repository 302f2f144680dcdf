#pragma once
// An IAnimation over a tween of the tweening facility. The tween is built on demand by
// `tweenCreate` (held paused at its start until asked to play); once it completes it is
// discarded, so the next Play() builds a new one from the values the target has then.
#include <functional>
#include <memory>

#include "GameFramework/Runtime/UI/IAnimation.h"
#include "engine/tween/Tween.h"

namespace GameFramework::Animation {

class TweenAnimation : public IAnimation {
public:
    using CreateTween = std::function<Engine::Tween()>;

    explicit TweenAnimation(CreateTween tweenCreate);
    // Kills the running tween (without raising anything).
    ~TweenAnimation() override;
    TweenAnimation(const TweenAnimation&) = delete;
    TweenAnimation& operator=(const TweenAnimation&) = delete;

    const CreateTween& TweenCreate() const { return tweenCreate; }
    // The current tween, built if there is none alive.
    Engine::Tween Tween() { return GetTween(); }

    AnimationState State() const override { return animationState; }
    UI::EventHandler<IAnimation, AnimationState>& OnStateChanged() override { return onStateChanged; }

    void Restart() override;
    void Play() override;
    void Pause() override;
    void TogglePause() override;
    void Rewind() override;
    // Jumps to the end; Completed is raised even for a tween that never played.
    void Complete() override;
    // Kills the tween where it is; Stopped, never Completed.
    void Stop() override;

private:
    Engine::Tween& GetTween();
    void SetState(AnimationState state);

    CreateTween tweenCreate;
    Engine::Tween tween;
    AnimationState animationState = AnimationState::Stopped;
    UI::EventHandler<IAnimation, AnimationState> onStateChanged;
    // Tween callbacks check it: they may outlive this object.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace GameFramework::Animation
