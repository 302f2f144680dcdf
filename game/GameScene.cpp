#include "game/GameScene.h"

#include "GameFramework/Runtime/ApplicationController.h"
#include "engine/core/GameObject.h"
#include "game/Ads/AdsController.h"
#include "game/Audio/AudioController.h"
#include "game/Event/EventController.h"
#include "game/MainController.h"
#include "game/Notification/NotificationController.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/UI/GameLayerController.h"

namespace Brindle {

MainController* BuildGameScene() {
    auto* app = Engine::GameObject::Create("Application");
    app->AddComponent<GameFramework::ApplicationController>();
    app->AddComponent<Event::EventController>();

    auto* canvas = Engine::GameObject::Create("Canvas");
    canvas->transform().Stretch();
    canvas->AddComponent<UI::GameLayerController>()->CreateLayers();
    auto* floatLayer = Engine::GameObject::Create("FloatUILayer", canvas);
    floatLayer->transform().Stretch();
    floatLayer->AddComponent<UI::FloatUI::FloatUILayerController>();

    Engine::GameObject::Create("Audio")->AddComponent<Audio::AudioController>();
    Engine::GameObject::Create("Notification")->AddComponent<Notification::NotificationController>();
    Engine::GameObject::Create("Ads")->AddComponent<Ads::AdsController>();

    // Last, so that it and the registry it owns go first when the scene is cleared (last
    // object first), while the singletons they talk to still exist.
    return Engine::GameObject::Create("MainController")->AddComponent<MainController>();
}

}  // namespace Brindle
