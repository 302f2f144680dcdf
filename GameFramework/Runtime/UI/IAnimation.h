#pragma once
// An animation that elements show and hide with. Play() starts or continues it, Stop() ends
// it where it is without completing it, Complete() jumps to its end; State becomes
// Completed (and OnStateChanged is raised) whenever it reaches its end.
// Lives beside the UI elements because they are what drives it.
#include "GameFramework/Runtime/UI/AnimationState.h"
#include "GameFramework/Runtime/UI/EventHandler.h"

namespace GameFramework::Animation {

class IAnimation {
public:
    virtual ~IAnimation() = default;

    virtual AnimationState State() const = 0;
    virtual UI::EventHandler<IAnimation, AnimationState>& OnStateChanged() = 0;

    virtual void Restart() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void TogglePause() = 0;
    virtual void Rewind() = 0;
    virtual void Complete() = 0;
    virtual void Stop() = 0;
};

}  // namespace GameFramework::Animation
