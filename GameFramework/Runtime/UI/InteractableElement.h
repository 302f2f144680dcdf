#pragma once
// An input switch with a change event over another IInteractable.
#include "GameFramework/Runtime/UI/IInteractableElement.h"

namespace GameFramework::UI {

class InteractableElement : public IInteractableElement {
public:
    // `interactable` must outlive the element (it is a component of the same screen object).
    explicit InteractableElement(IInteractable* interactable) : interactable(interactable) {}

    bool Interactable() const override { return interactable && interactable->Interactable(); }
    // The same value again does nothing; otherwise writes through and raises
    // OnInteractableChanged with the value read back.
    void SetInteractable(bool value) override;
    EventHandler<IInteractableElement, bool>& OnInteractableChanged() override { return onInteractableChanged; }

private:
    IInteractable* interactable;
    EventHandler<IInteractableElement, bool> onInteractableChanged;
};

}  // namespace GameFramework::UI
