/*
 * Gives each view its own settings object and links the view to its system. The settings are
 * filled in first, by the template or from the table, and OnInitialize then completes the links.
 */
#include "game/UI/View/ViewElementController.h"

#include "game/SystemManager.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI::View {

ViewElementController::ViewElementController()
    : viewElementSettings(std::make_shared<View::ViewElementSettings>()) {}

// Copies into the existing object, so pointers already handed out see the new values. The
// back-reference is overwritten as well, which is why this belongs before OnInitialize.
void ViewElementController::SetViewElementSettings(const View::ViewElementSettings& settings) {
    *viewElementSettings = settings;
    hasViewElementSettings = true;
}

void ViewElementController::OnInitialize() {
    // A system handed over by OpenView is kept; the global one is only a fallback.
    if (!viewElementSystem && SystemManager::Current()) viewElementSystem = &SystemManager::UI()->View();
    viewElementSettings->SetViewElementController(this);
    GameFramework::UI::View::ViewElementController::OnInitialize();
}

void ViewElementController::OnEscapeKeyDown() {
    if (viewElementSystem) viewElementSystem->TryQuitView(false);
}

}  // namespace Brindle::UI::View
