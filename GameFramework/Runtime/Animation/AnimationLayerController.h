#pragma once
// Two containers above the views; widgets are moved into them while they fly over other
// content.
#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace GameFramework::Animation {

class AnimationLayerController : public SingletonBehaviour<AnimationLayerController> {
public:
    // Null when the scene has no animation layer.
    static Engine::GameObject* Layer1() { return Instance() ? Instance()->layer1.get() : nullptr; }
    static Engine::GameObject* Layer2() { return Instance() ? Instance()->layer2.get() : nullptr; }

    void SetLayers(Engine::GameObject* first, Engine::GameObject* second) {
        layer1 = first;
        layer2 = second;
    }
    // Builds the two full-screen containers as children of this object where none is set.
    void CreateLayers();

private:
    Engine::Ref<Engine::GameObject> layer1;
    Engine::Ref<Engine::GameObject> layer2;
};

}  // namespace GameFramework::Animation
