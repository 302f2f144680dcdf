#pragma once
// Fade in and out: the show animation tweens the opacity of `alphaObject` (its IAlpha,
// usually a CanvasGroupController) to 1 in 0.25 s, the hide animation to 0, both in-out
// sine, each from the value it has when the animation starts. Initialisation sets it to 0.
// Without an alpha object set, its own object is used.
#include <memory>

#include "GameFramework/Runtime/Animation/TweenAnimation.h"
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/UI/AlphaElement.h"
#include "GameFramework/Runtime/UI/IVisible.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace GameFramework::Animation {

class AlphaVisibleController : public GameFrameworkBehaviour, public UI::IVisible {
public:
    static constexpr float kDuration = 0.25f;

    void SetAlphaObject(Engine::GameObject* object) { alphaObject = object; }
    Engine::GameObject* AlphaObject() const { return alphaObject.get(); }
    // Null before initialisation (or when the alpha object has no IAlpha).
    UI::AlphaElement* GetAlphaElement() const { return alphaElement.get(); }

    // A new animation on every call.
    std::shared_ptr<IAnimation> ShowAnimation() override { return GetShowAnimation(); }
    std::shared_ptr<IAnimation> HideAnimation() override { return GetHideAnimation(); }
    std::shared_ptr<TweenAnimation> GetShowAnimation();
    std::shared_ptr<TweenAnimation> GetHideAnimation();

protected:
    void OnInitialize() override;

private:
    std::shared_ptr<TweenAnimation> FadeTo(float alpha);

    Engine::Ref<Engine::GameObject> alphaObject;
    std::unique_ptr<UI::AlphaElement> alphaElement;
};

}  // namespace GameFramework::Animation
