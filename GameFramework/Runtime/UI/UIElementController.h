#pragma once
// Turns a piece of screen into an element: shown and hidden through the IVisible on
// `visibleObject` (a show/hide controller), input switched through the IInteractable on
// `interactableObject` (usually a CanvasGroupController). A fresh element is hidden, takes
// no input and lets touches pass; it blocks touches from Showing on, reacts to them only
// while Shown, and its object is destroyed when it reaches Destroy.
//
// Subclasses override the On... hooks and call the base first.
#include <memory>

#include "GameFramework/Runtime/CanvasGroupController.h"
#include "GameFramework/Runtime/GameFrameworkBehaviour.h"
#include "GameFramework/Runtime/UI/IInteractableElement.h"
#include "GameFramework/Runtime/UI/IVisibleElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace GameFramework::UI {

class UIElementController : public GameFrameworkBehaviour {
public:
    // Layout references; set before the element is initialised.
    Engine::GameObject* VisibleObject() const { return visibleObject.get(); }
    void SetVisibleObject(Engine::GameObject* object) { visibleObject = object; }
    Engine::GameObject* InteractableObject() const { return interactableObject.get(); }
    void SetInteractableObject(Engine::GameObject* object) { interactableObject = object; }

    // Null when the element has no visible (or interactable) object, or before initialisation.
    IVisibleElement* VisibleElement() const { return visibleElement.get(); }
    IInteractableElement* InteractableElement() const { return interactableElement.get(); }
    const std::shared_ptr<IVisibleElement>& SharedVisibleElement() const { return visibleElement; }
    const std::shared_ptr<IInteractableElement>& SharedInteractableElement() const { return interactableElement; }
    CanvasGroupController* RaycastElement() const { return raycastElement.get(); }

protected:
    void OnInitialize() override;

    // Puts an element in place of the visible element (before or during initialisation) and
    // follows its states.
    void UseVisibleElement(std::shared_ptr<IVisibleElement> element);

    virtual void OnVisibleShowing();
    virtual void OnVisibleShown();
    virtual void OnVisibleHiding();
    virtual void OnVisibleHid();
    virtual void OnVisibleElementDestroy();
    virtual void OnInteractableEnable() {}
    virtual void OnInteractableDisable() {}

private:
    void VisibleStateChanged(VisibleElementState state);
    void SetRaycast(bool raycast);

    Engine::Ref<Engine::GameObject> visibleObject;
    Engine::Ref<Engine::GameObject> interactableObject;
    // Shared: a view on the view stack keeps its elements even if this object goes first.
    std::shared_ptr<IVisibleElement> visibleElement;
    std::shared_ptr<IInteractableElement> interactableElement;
    Engine::Ref<CanvasGroupController> raycastElement;
};

}  // namespace GameFramework::UI
