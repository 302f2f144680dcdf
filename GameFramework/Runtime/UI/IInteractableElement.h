/*
 * Adds to IInteractable an event that carries the element and whether it now accepts input.
 */
#pragma once
#include "GameFramework/Runtime/UI/EventHandler.h"
#include "GameFramework/Runtime/UI/IInteractable.h"

namespace GameFramework::UI {

class IInteractableElement : public IInteractable {
public:
    virtual EventHandler<IInteractableElement, bool>& OnInteractableChanged() = 0;
};

}  // namespace GameFramework::UI
