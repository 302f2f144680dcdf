#pragma once
// Holds the eight screen layers. They stack in this order, later ones drawn over earlier
// ones: background, views, the home drop-down, popups, guides, animation, toast, test.
#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Brindle::UI {

class GameLayerController : public GameFramework::SingletonBehaviour<GameLayerController> {
public:
    static Engine::GameObject* BackgroundLayer() { return Layer(&GameLayerController::backgroundLayer); }
    static Engine::GameObject* ViewLayer() { return Layer(&GameLayerController::viewLayer); }
    static Engine::GameObject* HomeDropDownLayer() { return Layer(&GameLayerController::homeDropDownLayer); }
    static Engine::GameObject* PopupLayer() { return Layer(&GameLayerController::popupLayer); }
    static Engine::GameObject* GuideLayer() { return Layer(&GameLayerController::guideLayer); }
    static Engine::GameObject* AnimationLayer() { return Layer(&GameLayerController::animationLayer); }
    static Engine::GameObject* ToastLayer() { return Layer(&GameLayerController::toastLayer); }
    static Engine::GameObject* TestLayer() { return Layer(&GameLayerController::testLayer); }

    // Builds the eight full-screen layer containers as children of this object, in order.
    void CreateLayers();

private:
    using Slot = Engine::Ref<Engine::GameObject> GameLayerController::*;
    static Engine::GameObject* Layer(Slot slot) {
        auto* c = Instance();
        return c ? (c->*slot).get() : nullptr;
    }

    Engine::Ref<Engine::GameObject> backgroundLayer;
    Engine::Ref<Engine::GameObject> viewLayer;
    Engine::Ref<Engine::GameObject> homeDropDownLayer;
    Engine::Ref<Engine::GameObject> popupLayer;
    Engine::Ref<Engine::GameObject> guideLayer;
    Engine::Ref<Engine::GameObject> animationLayer;
    Engine::Ref<Engine::GameObject> toastLayer;
    Engine::Ref<Engine::GameObject> testLayer;
};

}  // namespace Brindle::UI
