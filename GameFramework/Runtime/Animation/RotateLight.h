#pragma once
// A light that turns a full circle every `duration` seconds (backwards when `back`),
// endlessly and evenly.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/tween/Tween.h"

namespace GameFramework::Animation {

class RotateLight : public GameFrameworkBehaviour {
public:
    void SetDuration(float seconds) { duration = seconds; }
    void SetBack(bool backwards) { back = backwards; }
    void SetPlayOnAwake(bool play) { playOnAwake = play; }

    void Play();
    const Engine::Tween& GetTween() const { return tween; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float duration = 10;
    bool back = false;
    bool playOnAwake = false;
    Engine::Tween tween;
};

}  // namespace GameFramework::Animation
