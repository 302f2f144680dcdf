#pragma once
// A shine that sweeps its rectangle (and an optional second one, one second before the
// first ends) from `start` to `end` in `duration`, rests `interval` seconds and starts
// again, endlessly, after a start delay.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace GameFramework::Animation {

class ShinyAnimation : public GameFrameworkBehaviour {
public:
    void SetShiny2(Engine::GameObject* second) { shiny2 = second; }
    void SetPlayOnAwake(bool play) { playOnAwake = play; }
    void SetDuration(float seconds) { duration = seconds; }
    void SetInterval(float seconds) { interval = seconds; }

    // Stores both and places the rectangles at `start`.
    void SetStartAndEnd(Engine::Vec2 start, Engine::Vec2 end);
    void SetDelay(float seconds) { delay = seconds; }
    void Play();

    const Engine::Sequence& GetSequence() const { return sequence; }

protected:
    void OnInitialize() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlaceAtStart();

    Engine::Ref<Engine::GameObject> shiny2;
    Engine::Vec2 start{};
    Engine::Vec2 end{};
    float delay = 0;
    float duration = 1;
    float interval = 1;
    bool playOnAwake = false;
    Engine::Sequence sequence;
};

}  // namespace GameFramework::Animation
