#pragma once
// Fade and scale pop: the show animation tweens the opacity of `targetObject` to 1 and,
// at the same time, its uniform scale to 1, both in 0.25 s; the hide animation to 0 and 0.
// The scale eases out-back (overshoots, then settles) when `isOutBack`, else in-out sine;
// the opacity always in-out sine. Initialisation sets opacity and scale to 0. Without a
// target object set, its own object is used.
#include <memory>

#include "GameFramework/Runtime/Animation/TweenAnimation.h"
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/UI/AlphaElement.h"
#include "GameFramework/Runtime/UI/IVisible.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace GameFramework::Animation {

class AlphaScaleVisibleController : public GameFrameworkBehaviour, public UI::IVisible {
public:
    static constexpr float kDuration = 0.25f;

    void SetTargetObject(Engine::GameObject* object) { targetObject = object; }
    Engine::GameObject* TargetObject() const { return targetObject ? targetObject.get() : gameObject(); }
    bool IsOutBack() const { return isOutBack; }
    void SetIsOutBack(bool outBack) { isOutBack = outBack; }
    UI::AlphaElement* GetAlphaElement() const { return alphaElement.get(); }

    std::shared_ptr<IAnimation> ShowAnimation() override { return GetShowAnimation(); }
    std::shared_ptr<IAnimation> HideAnimation() override { return GetHideAnimation(); }
    std::shared_ptr<TweenAnimation> GetShowAnimation();
    std::shared_ptr<TweenAnimation> GetHideAnimation();

protected:
    void OnInitialize() override;

private:
    std::shared_ptr<TweenAnimation> PopTo(float value);

    Engine::Ref<Engine::GameObject> targetObject;
    bool isOutBack = false;
    std::unique_ptr<UI::AlphaElement> alphaElement;
    Engine::Ref<Engine::GameObject> targetTransform;
};

}  // namespace GameFramework::Animation
