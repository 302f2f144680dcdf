/*
 * Passes an input switch through to the wrapped IInteractable and announces the value it then
 * reports, skipping requests that change nothing.
 */
#include "GameFramework/Runtime/UI/InteractableElement.h"

namespace GameFramework::UI {

void InteractableElement::SetInteractable(bool value) {
    if (!interactable || interactable->Interactable() == value) return;
    interactable->SetInteractable(value);
    onInteractableChanged.Invoke(this, interactable->Interactable());
}

}  // namespace GameFramework::UI
