#pragma once
// The base of every view's component: a UI element with view settings. Initialisation
// builds its ViewElement; becoming covered calls OnViewElementBackground(), becoming the
// top again OnViewElementActive(). A view without a show/hide controller shows and hides
// at once.
#include <memory>

#include "GameFramework/Runtime/UI/UIElementController.h"
#include "GameFramework/Runtime/UI/View/IViewElementSettings.h"
#include "GameFramework/Runtime/UI/View/ViewElement.h"

namespace GameFramework::UI::View {

class ViewElementController : public UIElementController {
public:
    virtual std::shared_ptr<IViewElementSettings> ViewElementSettings() const = 0;
    // Null before initialisation.
    const std::shared_ptr<View::ViewElement>& ViewElement() const { return viewElement; }

protected:
    void OnInitialize() override;

    virtual void OnViewElementActive() {}
    virtual void OnViewElementBackground() {}

private:
    std::shared_ptr<View::ViewElement> viewElement;
};

}  // namespace GameFramework::UI::View
