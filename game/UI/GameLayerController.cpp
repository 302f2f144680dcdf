/*
 * Builds the screen layers as stretched children of this object from one table, which pairs the
 * name of each layer with the member that holds it.
 */
#include "game/UI/GameLayerController.h"

namespace Brindle::UI {

void GameLayerController::CreateLayers() {
    struct Entry {
        const char* name;
        Slot slot;
    };
    const Entry layers[] = {
        {"BackgroundLayer", &GameLayerController::backgroundLayer},
        {"ViewLayer", &GameLayerController::viewLayer},
        {"HomeDropDownLayer", &GameLayerController::homeDropDownLayer},
        {"PopupLayer", &GameLayerController::popupLayer},
        {"GuideLayer", &GameLayerController::guideLayer},
        {"AnimationLayer", &GameLayerController::animationLayer},
        {"ToastLayer", &GameLayerController::toastLayer},
        {"TestLayer", &GameLayerController::testLayer},
    };
    for (auto& l : layers) {
        // A slot that already holds a layer is passed over, so a second call makes no duplicates.
        if ((this->*l.slot).get()) continue;
        auto* layer = Engine::GameObject::Create(l.name, gameObject());
        layer->transform().Stretch();
        this->*l.slot = layer;
    }
}

}  // namespace Brindle::UI
