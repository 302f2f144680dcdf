#pragma once
// A breathing light: the target group grows to 1.2 while fading to half opacity and back,
// 0.75 s each way, endlessly. Its width is corrected every step so that the visible width
// and height grow by the same amount.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/CanvasGroup.h"
#include "engine/tween/Sequence.h"

namespace GameFramework::Animation {

class ButtonLightAnimation : public GameFrameworkBehaviour {
public:
    void SetTarget(Engine::CanvasGroup* group) { target = group; }
    Engine::CanvasGroup* Target() const { return target.get(); }
    void SetPlayOnAwake(bool play) { playOnAwake = play; }

    void Play();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void RememberSize();

    Engine::Ref<Engine::CanvasGroup> target;
    bool playOnAwake = false;
    bool sizeRemembered = false;
    float width = 0, height = 0;
    Engine::Sequence sequence;
};

}  // namespace GameFramework::Animation
