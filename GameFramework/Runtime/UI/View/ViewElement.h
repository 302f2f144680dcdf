#pragma once
// A view on the stack: its settings, its visible and interactable elements (all fixed at
// construction) and whether it is the top (Active) or covered (Background).
#include <memory>

#include "GameFramework/Runtime/UI/View/IViewElement.h"

namespace GameFramework::UI::View {

class ViewElement : public IViewElement {
public:
    ViewElement(std::shared_ptr<IViewElementSettings> settings, std::shared_ptr<IVisibleElement> visibleElement,
                std::shared_ptr<IInteractableElement> interactableElement);
    // The empty view: empty settings, no elements.
    static std::shared_ptr<ViewElement> CreateEmpty();

    View::ViewElementState ViewElementState() const override { return viewElementState; }
    // The same state again does nothing; a new one is stored and announced.
    void SetViewElementState(View::ViewElementState state) override;
    const std::shared_ptr<IViewElementSettings>& Settings() const override { return viewElementSettings; }
    IVisibleElement* VisibleElement() const override { return visibleElement.get(); }
    IInteractableElement* InteractableElement() const override { return interactableElement.get(); }
    EventHandler<IViewElement, View::ViewElementState>& OnViewElementStateChanged() override {
        return onViewElementStateChanged;
    }

private:
    std::shared_ptr<IViewElementSettings> viewElementSettings;
    std::shared_ptr<IVisibleElement> visibleElement;
    std::shared_ptr<IInteractableElement> interactableElement;
    View::ViewElementState viewElementState = View::ViewElementState::Active;
    EventHandler<IViewElement, View::ViewElementState> onViewElementStateChanged;
};

}  // namespace GameFramework::UI::View
