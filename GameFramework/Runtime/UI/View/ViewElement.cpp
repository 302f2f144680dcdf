/*
 * Holds a view's settings and elements and announces changes between top and covered.
 */
#include "GameFramework/Runtime/UI/View/ViewElement.h"

#include "GameFramework/Runtime/UI/View/EmptyViewElementSettings.h"

namespace GameFramework::UI::View {

// Null settings are replaced by empty ones, so Settings() holds an object after construction and
// such a view counts as empty.
ViewElement::ViewElement(std::shared_ptr<IViewElementSettings> settings, std::shared_ptr<IVisibleElement> visible,
                         std::shared_ptr<IInteractableElement> interactable)
    : viewElementSettings(settings ? std::move(settings) : std::make_shared<EmptyViewElementSettings>()),
      visibleElement(std::move(visible)),
      interactableElement(std::move(interactable)) {}

std::shared_ptr<ViewElement> ViewElement::CreateEmpty() {
    return std::make_shared<ViewElement>(std::make_shared<EmptyViewElementSettings>(), nullptr, nullptr);
}

void ViewElement::SetViewElementState(View::ViewElementState state) {
    if (viewElementState == state) return;
    // Stored before the event, so a listener that reads the state or sets the same one again finds
    // it already in place.
    viewElementState = state;
    onViewElementStateChanged.Invoke(this, state);
}

}  // namespace GameFramework::UI::View
