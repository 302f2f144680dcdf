#pragma once
// Press feedback: whenever the button's state changes, scales `targetTransform` (its own
// rectangle unless set) to 0.9 while Pressed and back to 1 otherwise, in 0.1 s, in-out sine.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/UI/ButtonController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace GameFramework::Animation {

class ButtonAnimationController : public GameFrameworkBehaviour {
public:
    static constexpr float kPressedScale = 0.9f;
    static constexpr float kDuration = 0.1f;

    void SetTargetTransform(Engine::GameObject* target) { targetTransform = target; }
    Engine::GameObject* TargetTransform() const { return targetTransform ? targetTransform.get() : gameObject(); }
    UI::ButtonController* GetButtonController() const { return buttonController.get(); }

protected:
    void OnAttached() override;
    void Awake() override;
    void OnDestroy() override;

private:
    void TakeButtonController();
    void ButtonStateChanged(UI::ButtonController::ButtonState state);

    Engine::Ref<Engine::GameObject> targetTransform;
    Engine::Ref<UI::ButtonController> buttonController;
    Engine::Sequence sequence;
};

}  // namespace GameFramework::Animation
