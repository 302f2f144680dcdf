#pragma once
// Adapter over the canvas group of its own object: Alpha is the group's opacity,
// Interactable its accepts-input flag, Raycast its receives-touches flag. An object without
// a group gets one.
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/UI/IAlpha.h"
#include "GameFramework/Runtime/UI/IInteractable.h"
#include "GameFramework/Runtime/UI/IRaycast.h"
#include "engine/core/Ref.h"
#include "engine/render/CanvasGroup.h"

namespace GameFramework {

class CanvasGroupController : public GameFrameworkBehaviour,
                              public UI::IAlpha,
                              public UI::IInteractable,
                              public UI::IRaycast {
public:
    float Alpha() const override;
    void SetAlpha(float alpha) override;
    bool Interactable() const override;
    void SetInteractable(bool interactable) override;
    bool Raycast() const override;
    void SetRaycast(bool raycast) override;

    // The group itself (null only once the object is gone).
    Engine::CanvasGroup* CanvasGroup() const;

protected:
    void OnAttached() override;

private:
    mutable Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace GameFramework
