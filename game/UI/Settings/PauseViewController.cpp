/*
 * Handles the pause popup's two ways out of the level view: to the home screen or to the level
 * map. Both share the quitting flag, so whichever is pressed first wins and later presses of
 * either do nothing.
 */
#include "game/UI/Settings/PauseViewController.h"

#include "GameFramework/Runtime/Wiring.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::Settings {

void PauseViewController::OnInitialize() {
    View::PopupViewController::OnInitialize();
    InitializeObject(parts.musicButton.get());
    InitializeObject(parts.soundButton.get());
}

void PauseViewController::OnClickQuit() {
    // Without a view system the flag stays unset, so the press has no lasting effect.
    if (quitting || !viewElementSystem) return;
    quitting = true;
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(false);
    // The popup is asked to close before the view below it is changed.
    viewElementSystem->TryQuitView(false);
    viewElementSystem->ChangeView(View::ViewType::Home, false);
}

void PauseViewController::OnClickLevel() {
    if (quitting || !viewElementSystem) return;
    quitting = true;
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(false);
    viewElementSystem->TryQuitView(false);
    // Enters the map as a further view, where OnClickQuit changes the view instead.
    viewElementSystem->EnterView(View::ViewType::Level, false);
}

}  // namespace Brindle::UI::Settings
