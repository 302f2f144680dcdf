#include "game/UI/Settings/QuitViewController.h"

#include "engine/core/Application.h"

namespace Brindle::UI::Settings {

void QuitViewController::OnClickYes() {
    if (auto* interactable = InteractableElement()) interactable->SetInteractable(false);
    // The same quit a closed window raises: the application's quit event saves the records.
    if (!Engine::Application::IsQuitting()) Engine::Application::Quit();
}

}  // namespace Brindle::UI::Settings
