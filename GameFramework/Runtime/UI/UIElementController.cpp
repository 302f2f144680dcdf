/*
 * Binds two scene objects to element wrappers and turns their events into virtual hook calls.
 * Initialisation wraps the components it finds, subscribes to both elements and closes input and
 * raycasts. After that VisibleStateChanged() dispatches each state to one hook, and the base hooks
 * drive the input switch and the raycast flag. Raycasts open before input and close after it, so
 * input is on only inside the span in which touches are blocked.
 */
#include "GameFramework/Runtime/UI/UIElementController.h"

#include "GameFramework/Runtime/UI/IInteractable.h"
#include "GameFramework/Runtime/UI/IVisible.h"
#include "GameFramework/Runtime/UI/InteractableElement.h"
#include "GameFramework/Runtime/UI/VisibleElement.h"
#include "engine/core/Log.h"

namespace GameFramework::UI {

void UIElementController::OnInitialize() {
    GameFrameworkBehaviour::OnInitialize();

    if (auto* object = visibleObject.get()) {
        if (auto* visible = InitializeObject(object->GetComponent<IVisible>())) {
            UseVisibleElement(std::make_shared<UI::VisibleElement>(*visible));
        } else {
            Engine::Log::Warning("UI element '" + gameObject()->Path() + "': its visible object has no show/hide controller");
        }
    }

    auto* object = interactableObject.get();
    if (!object) return;
    auto* interactable = InitializeObject(object->GetComponent<IInteractable>());
    // Returning here also skips the canvas group below, so raycastElement stays empty and
    // SetRaycast() does nothing.
    if (!interactable) {
        Engine::Log::Warning("UI element '" + gameObject()->Path() + "': its interactable object has no input switch");
        return;
    }
    interactableElement = std::make_shared<UI::InteractableElement>(interactable);
    interactableElement->OnInteractableChanged().Add(
        [this](IInteractableElement*, bool on) {
            if (on) {
                OnInteractableEnable();
            } else {
                OnInteractableDisable();
            }
        },
        this);
    // Runs after the subscription, so a change announced here already reaches
    // OnInteractableDisable(), while a subclass may still be initialising.
    interactableElement->SetInteractable(false);

    if (auto* group = object->GetComponent<CanvasGroupController>()) {
        raycastElement = group;
        group->SetRaycast(false);
    }
}

void UIElementController::UseVisibleElement(std::shared_ptr<IVisibleElement> element) {
    // The old element is shared and may outlive this replacement; still subscribed, it would keep
    // driving the hooks.
    if (visibleElement) visibleElement->OnVisibleStateChanged().RemoveOwner(this);
    visibleElement = std::move(element);
    if (!visibleElement) return;
    visibleElement->OnVisibleStateChanged().Add(
        [this](IVisibleElement*, VisibleElementState state) { VisibleStateChanged(state); }, this);
}

void UIElementController::VisibleStateChanged(VisibleElementState state) {
    // VisibleElement announces unchanged states too, so a hook can run twice in a row for one
    // state and must tolerate that.
    switch (state) {
        case VisibleElementState::Showing: OnVisibleShowing(); break;
        case VisibleElementState::Shown: OnVisibleShown(); break;
        case VisibleElementState::Hiding: OnVisibleHiding(); break;
        case VisibleElementState::Hid: OnVisibleHid(); break;
        case VisibleElementState::Destroy: OnVisibleElementDestroy(); break;
    }
}

void UIElementController::SetRaycast(bool raycast) {
    if (auto* group = raycastElement.get()) group->SetRaycast(raycast);
}

void UIElementController::OnVisibleShowing() { SetRaycast(true); }

void UIElementController::OnVisibleShown() {
    if (interactableElement) interactableElement->SetInteractable(true);
}

void UIElementController::OnVisibleHiding() {
    if (interactableElement) interactableElement->SetInteractable(false);
}

void UIElementController::OnVisibleHid() { SetRaycast(false); }

void UIElementController::OnVisibleElementDestroy() {
    if (auto* object = gameObject()) Engine::GameObject::Destroy(object);
}

}  // namespace GameFramework::UI
