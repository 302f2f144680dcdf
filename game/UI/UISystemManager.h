#pragma once
// The UI services: the view system and the background, and the float layer of the scene.
#include <memory>

#include "game/UI/Background/BackgroundManager.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/IUIService.h"
#include "game/UI/View/ViewElementSystem.h"

namespace Brindle::UI {

class UISystemManager : public IUIService {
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
    void Initialize() override;
    // Enters the Loading view at once (no show animation).
    void ShowLoadingView();

    // What the logic asks of the screens.
    void EnterView(View::ViewType type, bool immediate) override { viewElementSystem->EnterView(type, immediate); }
    void ChangeView(View::ViewType type, bool immediate) override { viewElementSystem->ChangeView(type, immediate); }
    bool TryQuitView(bool immediate) override { return viewElementSystem->TryQuitView(immediate); }
    bool TryGetTopViewType(View::ViewType& type) const override { return viewElementSystem->TryGetTopViewType(type); }
    GameFramework::UI::View::ViewElementSystem& ViewStack() override { return *viewElementSystem; }
    Engine::GameObject* AnimationLayer() const override;
    Engine::GameObject* ToastLayer() const override;
    Engine::GameObject* AdsLayer() const override;
    Engine::GameObject* GemCounter() const override;
    Engine::GameObject* GemCounterButton() const override;
    Engine::GameObject* GemTarget() const override;
    bool HasToast() const override;
    void ShowToast(const std::string& key) override;
    bool AdOwnsBackKey() const override;

private:
    std::unique_ptr<View::ViewElementSystem> viewElementSystem;
    std::unique_ptr<Background::BackgroundManager> backgroundManager;
};

}  // namespace Brindle::UI
