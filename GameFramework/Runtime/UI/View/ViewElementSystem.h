#pragma once
// The view stack. Its bottom is always the empty view. Entering a cover view hides every
// view beneath it, entering a float view leaves them visible; closing the top view
// destroys it and shows again what it covered, down to and including the first cover.
#include <memory>
#include <vector>

#include "GameFramework/Runtime/UI/EventHandler.h"
#include "GameFramework/Runtime/UI/View/IViewElement.h"

namespace GameFramework::UI::View {

class ViewElementSystem {
public:
    struct ViewChanged {
        std::shared_ptr<IViewElement> previous;  // the top before the change
        std::shared_ptr<IViewElement> current;   // the top after it
        bool immediate = false;
    };

    // Pushes the empty view.
    ViewElementSystem();
    virtual ~ViewElementSystem() = default;
    ViewElementSystem(const ViewElementSystem&) = delete;
    ViewElementSystem& operator=(const ViewElementSystem&) = delete;

    // Pushes the view and shows it.
    void EnterView(const std::shared_ptr<IViewElement>& view, bool immediate);
    // Pops and destroys the top view; false (and `view` left alone) when the top is the
    // empty view.
    bool TryQuitView(std::shared_ptr<IViewElement>& view, bool immediate);
    bool TryQuitView(bool immediate = false);
    // TryQuitView (whatever it answers), then EnterView.
    void ChangeView(const std::shared_ptr<IViewElement>& view, bool immediate);

    const std::shared_ptr<IViewElement>& CurrentView() const { return viewStack.back(); }
    // Bottom (the empty view) first.
    const std::vector<std::shared_ptr<IViewElement>>& ViewStack() const { return viewStack; }
    EventHandler<ViewElementSystem, const ViewChanged&>& OnViewChanged() { return onViewChanged; }

    static bool IsEmptyView(const IViewElement* view);

private:
    static void ShowView(IViewElement& view, bool immediate);
    static void HideView(IViewElement& view, bool immediate);

    std::vector<std::shared_ptr<IViewElement>> viewStack;
    EventHandler<ViewElementSystem, const ViewChanged&> onViewChanged;
};

}  // namespace GameFramework::UI::View
