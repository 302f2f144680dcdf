#include "GameFramework/Runtime/UI/View/ViewElementController.h"

#include "GameFramework/Runtime/UI/VisibleElement.h"

namespace GameFramework::UI::View {

void ViewElementController::OnInitialize() {
    UIElementController::OnInitialize();
    // A view must be able to leave the stack; without animations it does so at once.
    if (!VisibleElement()) UseVisibleElement(std::make_shared<UI::VisibleElement>());
    // Built after the visible element is settled, because the view keeps the pointers passed here
    // and would not follow a later replacement.
    viewElement = std::make_shared<View::ViewElement>(ViewElementSettings(), SharedVisibleElement(),
                                                      SharedInteractableElement());
    viewElement->OnViewElementStateChanged().Add(
        [this](IViewElement*, ViewElementState state) {
            // A new view starts Active, so its first change is to Background; entering the stack
            // does not itself call OnViewElementActive().
            if (state == ViewElementState::Background) {
                OnViewElementBackground();
            } else {
                OnViewElementActive();
            }
        },
        this);
}

}  // namespace GameFramework::UI::View
