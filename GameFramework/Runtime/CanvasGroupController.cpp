/*
 * Passes opacity and input flags straight to a canvas group, keeping no copy of the values. All
 * access goes through CanvasGroup(), which finds or adds the group and caches it, so even a getter
 * can add a component. Without an object, getters return 0 or false and setters do nothing.
 */
#include "GameFramework/Runtime/CanvasGroupController.h"

#include "engine/core/GameObject.h"

namespace GameFramework {

// Called for its side effect: the group exists from the moment of attachment.
void CanvasGroupController::OnAttached() { CanvasGroup(); }

Engine::CanvasGroup* CanvasGroupController::CanvasGroup() const {
    // The cached reference is tried first; if it is empty, the lookup below runs again and an
    // existing group is preferred to a new one.
    if (auto* group = canvasGroup.get()) return group;
    auto* object = gameObject();
    if (!object) return nullptr;
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    if (!group) group = object->AddComponent<Engine::CanvasGroup>();
    canvasGroup = group;
    return group;
}

float CanvasGroupController::Alpha() const {
    auto* group = CanvasGroup();
    return group ? group->alpha() : 0.0f;
}

void CanvasGroupController::SetAlpha(float alpha) {
    if (auto* group = CanvasGroup()) group->SetAlpha(alpha);
}

bool CanvasGroupController::Interactable() const {
    auto* group = CanvasGroup();
    return group && group->interactable();
}

void CanvasGroupController::SetInteractable(bool interactable) {
    if (auto* group = CanvasGroup()) group->SetInteractable(interactable);
}

bool CanvasGroupController::Raycast() const {
    auto* group = CanvasGroup();
    return group && group->blocksRaycasts();
}

void CanvasGroupController::SetRaycast(bool raycast) {
    if (auto* group = CanvasGroup()) group->SetBlocksRaycasts(raycast);
}

}  // namespace GameFramework
