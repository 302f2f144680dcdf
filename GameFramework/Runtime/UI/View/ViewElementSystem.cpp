/*
 * Runs the view stack by pushing and popping views and driving their visible elements and states.
 * Entering hides what a cover view covers, marks the old top Background, pushes, announces and
 * then shows. Quitting pops, announces, destroys the old top, then shows views downwards and marks
 * the new top Active. Listeners may change the stack during these steps, so loops run over copies
 * and the top is read again when needed.
 */
#include "GameFramework/Runtime/UI/View/ViewElementSystem.h"

#include <algorithm>

#include "GameFramework/Runtime/UI/View/ViewElement.h"

namespace GameFramework::UI::View {

ViewElementSystem::ViewElementSystem() { viewStack.push_back(ViewElement::CreateEmpty()); }

bool ViewElementSystem::IsEmptyView(const IViewElement* view) {
    return !view || !view->Settings() || view->Settings()->IsEmpty();
}

void ViewElementSystem::ShowView(IViewElement& view, bool immediate) {
    if (IsEmptyView(&view)) return;
    if (auto* visible = view.VisibleElement()) visible->Show(immediate);
}

void ViewElementSystem::HideView(IViewElement& view, bool immediate) {
    if (IsEmptyView(&view)) return;
    if (auto* visible = view.VisibleElement()) visible->Hide(immediate);
}

void ViewElementSystem::EnterView(const std::shared_ptr<IViewElement>& view, bool immediate) {
    if (!view) return;
    if (view->Settings() && view->Settings()->ViewElementType() == ViewElementType::Cover) {
        // Copy: hiding raises events whose listeners may open or close views.
        auto beneath = viewStack;
        for (auto it = beneath.rbegin(); it != beneath.rend(); ++it) HideView(**it, immediate);
    }
    // Read after the hiding, since a listener may have changed the top meanwhile.
    std::shared_ptr<IViewElement> previous = viewStack.back();
    previous->SetViewElementState(ViewElementState::Background);
    viewStack.push_back(view);
    onViewChanged.Invoke(this, ViewChanged{previous, view, immediate});
    // A listener may have closed it already.
    if (std::find(viewStack.begin(), viewStack.end(), view) != viewStack.end()) ShowView(*view, immediate);
}

bool ViewElementSystem::TryQuitView(std::shared_ptr<IViewElement>& view, bool immediate) {
    // Keeps the bottom view in place, so viewStack.back() stays valid.
    if (viewStack.size() <= 1 || IsEmptyView(viewStack.back().get())) return false;
    // This reference keeps the view alive through the event and Destroy() after it has left the
    // stack.
    std::shared_ptr<IViewElement> popped = viewStack.back();
    viewStack.pop_back();
    onViewChanged.Invoke(this, ViewChanged{popped, viewStack.back(), immediate});
    if (auto* visible = popped->VisibleElement()) visible->Destroy(immediate);

    auto beneath = viewStack;
    for (auto it = beneath.rbegin(); it != beneath.rend(); ++it) {
        ShowView(**it, immediate);
        const auto& settings = (*it)->Settings();
        // With empty, cover A and float B left, B is shown, then A, and the loop stops there;
        // anything under A stays hidden.
        if (!settings || settings->ViewElementType() == ViewElementType::Cover) break;
    }
    viewStack.back()->SetViewElementState(ViewElementState::Active);
    view = std::move(popped);
    return true;
}

bool ViewElementSystem::TryQuitView(bool immediate) {
    std::shared_ptr<IViewElement> view;
    return TryQuitView(view, immediate);
}

void ViewElementSystem::ChangeView(const std::shared_ptr<IViewElement>& view, bool immediate) {
    // The result is ignored: on a bare stack nothing is popped and the view is simply entered.
    TryQuitView(immediate);
    EnterView(view, immediate);
}

}  // namespace GameFramework::UI::View
