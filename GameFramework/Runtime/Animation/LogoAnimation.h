#pragma once
// The logo's idle motion: two lights and a hand sway, a flash and the stars pulse, each
// first easing into its swing and then swinging back and forth endlessly.
#include <vector>

#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace GameFramework::Animation {

class LogoAnimation : public GameFrameworkBehaviour {
public:
    void SetLightLeft(Engine::GameObject* o) { lightLeft = o; }
    void SetLightRight(Engine::GameObject* o) { lightRight = o; }
    void SetHand(Engine::GameObject* o) { hand = o; }
    void SetFlash(Engine::GameObject* o) { flash = o; }
    void AddStar(Engine::GameObject* o) { stars.emplace_back(o); }
    void SetPlayOnAwake(bool play) { playOnAwake = play; }

    void Play();

protected:
    void Start() override;

private:
    // Rotates to -first degrees in half the duration, then swings to `second` and back.
    static Engine::Routine Rotate(Engine::Ref<Engine::GameObject> target, float duration, float first, float second);
    // Scales to `first` in half the duration, then pulses to `second` and back.
    static Engine::Routine Scale(Engine::Ref<Engine::GameObject> target, float duration, float first, float second);

    Engine::Ref<Engine::GameObject> lightLeft;
    Engine::Ref<Engine::GameObject> lightRight;
    Engine::Ref<Engine::GameObject> hand;
    Engine::Ref<Engine::GameObject> flash;
    std::vector<Engine::Ref<Engine::GameObject>> stars;
    bool playOnAwake = false;
};

}  // namespace GameFramework::Animation
