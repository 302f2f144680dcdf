/*
 * Describes a view as the stack handles it: settings to decide how it stacks, elements to show or
 * switch, and an Active or Background state.
 */
#pragma once
#include <memory>

#include "GameFramework/Runtime/UI/EventHandler.h"
#include "GameFramework/Runtime/UI/IInteractableElement.h"
#include "GameFramework/Runtime/UI/IVisibleElement.h"
#include "GameFramework/Runtime/UI/View/IViewElementSettings.h"
#include "GameFramework/Runtime/UI/View/ViewElementState.h"

namespace GameFramework::UI::View {

class IViewElement {
public:
    virtual ~IViewElement() = default;

    virtual View::ViewElementState ViewElementState() const = 0;
    virtual void SetViewElementState(View::ViewElementState state) = 0;
    // ViewElementSystem treats a view with null settings as the empty view.
    virtual const std::shared_ptr<IViewElementSettings>& Settings() const = 0;
    // Null for the empty view (and for a view whose element has none).
    virtual IVisibleElement* VisibleElement() const = 0;
    // Can be null as well, so check before use.
    virtual IInteractableElement* InteractableElement() const = 0;
    // Passes the view and the state it has just entered.
    virtual EventHandler<IViewElement, View::ViewElementState>& OnViewElementStateChanged() = 0;
};

}  // namespace GameFramework::UI::View
