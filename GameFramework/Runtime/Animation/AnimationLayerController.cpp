/*
 * Fills whichever layer is still unset with a new stretched child, so layers given through
 * SetLayers are kept and a repeated call adds nothing.
 */
#include "GameFramework/Runtime/Animation/AnimationLayerController.h"

namespace GameFramework::Animation {

void AnimationLayerController::CreateLayers() {
    auto make = [this](const char* name) {
        auto* layer = Engine::GameObject::Create(name, gameObject());
        layer->transform().Stretch();
        return layer;
    };
    if (!layer1) layer1 = make("Layer1");
    if (!layer2) layer2 = make("Layer2");
}

}  // namespace GameFramework::Animation
