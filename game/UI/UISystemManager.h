#pragma once
// The UI services: the view system and the background, and the float layer of the scene.
#include <memory>

#include "game/UI/Background/BackgroundManager.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI {

class UISystemManager {
public:
    // Creates the view system, then the background manager.
    UISystemManager();
    UISystemManager(const UISystemManager&) = delete;
    UISystemManager& operator=(const UISystemManager&) = delete;

    View::ViewElementSystem& View() { return *viewElementSystem; }
    Background::BackgroundManager& Background() { return *backgroundManager; }
    // The float layer singleton; null when the scene has none.
    static FloatUI::FloatUILayerController* FloatUI() { return FloatUI::FloatUILayerController::Instance(); }

    // Initialises the float layer, then the view system, then adds ShowLoadingView to the
    // root object's OnInitialized.
    void Initialize();
    // Enters the Loading view at once (no show animation).
    void ShowLoadingView();

private:
    std::unique_ptr<View::ViewElementSystem> viewElementSystem;
    std::unique_ptr<Background::BackgroundManager> backgroundManager;
};

}  // namespace Brindle::UI
