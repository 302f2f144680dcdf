/*
 * Leaves for Home once: the flag and disabled input stop repeated presses before the current view
 * is quit and Home is opened.
 */
#include "game/UI/Settings/AllCompleteViewController.h"

#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Settings {

void AllCompleteViewController::OnClickHome() {
    if (leaving || !viewElementSystem) return;
    leaving = true;
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(false);
    viewElementSystem->TryQuitView(false);
    viewElementSystem->ChangeView(View::ViewType::Home, false);
}

}  // namespace Brindle::UI::Settings
