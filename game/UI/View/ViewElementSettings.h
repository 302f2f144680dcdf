#pragma once
// A view's settings: cover or float, its type and screen layer, whether the Back key acts on
// it, and what background and floating buttons it wants while it is the top view.
#include "GameFramework/Runtime/UI/View/IViewElementSettings.h"
#include "engine/core/Ref.h"
#include "game/UI/Background/BackgroundType.h"
#include "game/UI/View/ViewLayer.h"
#include "game/UI/View/ViewType.h"

namespace Brindle::UI::View {

class ViewElementController;

class ViewElementSettings : public GameFramework::UI::View::IViewElementSettings {
public:
    bool IsEmpty() const override { return false; }
    GameFramework::UI::View::ViewElementType ViewElementType() const override { return viewElementType; }

    // Back-reference, set when the view is initialised; empty once the view is gone.
    View::ViewElementController* ViewElementController() const { return viewElementController.get(); }
    void SetViewElementController(View::ViewElementController* controller);

    GameFramework::UI::View::ViewElementType viewElementType = GameFramework::UI::View::ViewElementType::Cover;
    ViewType viewType = ViewType::Loading;
    ViewLayer viewLayer = ViewLayer::GameViewLayer;
    bool enableEscapeKeyDown = false;
    bool changeBackground = false;
    Background::BackgroundType backgroundType = Background::BackgroundType::Loading;
    bool changeFloatButton = false;
    bool showGemCounter = false;
    bool showBackButton = false;
    bool changeFloatButtonRaycast = false;
    bool gemCounterRaycast = false;

private:
    Engine::Ref<View::ViewElementController> viewElementController;
};

}  // namespace Brindle::UI::View
