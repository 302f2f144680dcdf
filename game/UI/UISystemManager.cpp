/*
 * Owns the view system and the background manager, and passes the game logic's requests on to them
 * and to the layers of the scene. Initialize prepares the float layer, the view system and the
 * click sound, then leaves the first view to the main controller's OnInitialized, which enters
 * Loading or, failing that, loads the content directly. The ads and gem getters look their layer
 * up on each call and return null when there is none.
 */
#include "game/UI/UISystemManager.h"

#include "GameFramework/Runtime/Animation/ButtonSoundController.h"
#include "engine/core/Log.h"
#include "game/Audio/AudioController.h"
#include "game/MainController.h"
#include "game/SystemManager.h"
#include "game/Tools/ContentLoading.h"
#include "game/UI/Ads/AdsPresenter.h"
#include "game/UI/GameLayerController.h"
#include "game/UI/Toast/Toast.h"

namespace Brindle {
// The cast is unchecked, so the registered UI service has to be a UISystemManager.
UI::UISystemManager* SystemManager::UI() { return static_cast<UI::UISystemManager*>(UIService()); }
}  // namespace Brindle

namespace Brindle::UI {

UISystemManager::UISystemManager()
    : viewElementSystem(std::make_unique<View::ViewElementSystem>()),
      backgroundManager(std::make_unique<Background::BackgroundManager>()) {
    // The view system gets a plain pointer while this class keeps ownership. The background
    // manager is declared later and so destroyed first: the view system must not use it while
    // being destroyed.
    viewElementSystem->SetBackgroundManager(backgroundManager.get());
}

void UISystemManager::Initialize() {
    if (auto* floatUI = FloatUI()) floatUI->Initialize();
    viewElementSystem->Initialize();
    // The audio controller is looked up at each click, so a click while there is none is just
    // silent.
    GameFramework::Animation::ButtonSoundController::SetPlayClickSound([] {
        if (auto* audio = Audio::AudioController::Instance()) audio->PlaySound(Audio::SoundType::ButtonClick);
    });
    MainController::OnInitialized().Add([this] { ShowLoadingView(); }, this);
}

void UISystemManager::ShowLoadingView() {
    viewElementSystem->EnterView(View::ViewType::Loading, true);
    // EnterView returns nothing, so the top view is what tells whether Loading really opened.
    View::ViewType top{};
    if (viewElementSystem->TryGetTopViewType(top) && top == View::ViewType::Loading) return;
    // Without a Loading screen nobody would load the content, so load it here.
    Engine::Log::Info("No Loading view; loading the content without it.");
    Tools::ContentLoading::Start(nullptr);
}

Engine::GameObject* UISystemManager::AnimationLayer() const { return GameLayerController::AnimationLayer(); }
Engine::GameObject* UISystemManager::ToastLayer() const { return GameLayerController::ToastLayer(); }

Engine::GameObject* UISystemManager::AdsLayer() const {
    auto* presenter = Ads::AdsPresenter::Live();
    return presenter ? presenter->gameObject() : nullptr;
}

Engine::GameObject* UISystemManager::GemCounter() const {
    auto* layer = FloatUI::FloatUILayerController::Live();
    return layer ? layer->GemCounter() : nullptr;
}

Engine::GameObject* UISystemManager::GemCounterButton() const {
    auto* layer = FloatUI::FloatUILayerController::Live();
    return layer ? layer->GemCounterButton() : nullptr;
}

Engine::GameObject* UISystemManager::GemTarget() const {
    auto* layer = FloatUI::FloatUILayerController::Live();
    return layer ? layer->GemTransform() : nullptr;
}

bool UISystemManager::HasToast() const { return Toast::Toast::Instance() != nullptr; }

void UISystemManager::ShowToast(const std::string& key) {
    // Without a toast the message is dropped; HasToast lets a caller find out beforehand.
    if (auto* toast = Toast::Toast::Instance()) toast->Show(key);
}

bool UISystemManager::AdOwnsBackKey() const { return Ads::AdsPresenter::OwnsBackKey(); }

}  // namespace Brindle::UI
