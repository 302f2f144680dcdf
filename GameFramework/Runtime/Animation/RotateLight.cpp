#include "GameFramework/Runtime/Animation/RotateLight.h"

#include "engine/tween/TweenShortcuts.h"

namespace GameFramework::Animation {

// Layout fields are set after the component is added, so "created" is the first frame.
void RotateLight::Start() {
    if (playOnAwake) Play();
}

void RotateLight::Play() {
    KillTween(tween);
    auto& rect = transform();
    tween = Engine::TweenRotate(rect, rect.rotation() + (back ? -360.0f : 360.0f), duration, Engine::RotateMode::Beyond360)
                .SetEase(Engine::Ease::Linear)
                .SetLoops(-1, Engine::LoopType::Restart);
}

void RotateLight::OnDestroy() {
    KillTween(tween);
    GameFrameworkBehaviour::OnDestroy();
}

}  // namespace GameFramework::Animation
