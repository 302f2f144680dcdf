/*
 * Starts the UI services and brings up the first view. The constructor links the view system to
 * the background manager; Initialize then prepares the layers, installs the click sound and leaves
 * the Loading view to the main controller's event.
 */
#include "game/UI/UISystemManager.h"

#include "GameFramework/Runtime/Animation/ButtonSoundController.h"
#include "engine/core/Log.h"
#include "game/Audio/AudioController.h"
#include "game/MainController.h"
#include "game/Tools/ContentLoading.h"

namespace Brindle::UI {

UISystemManager::UISystemManager()
    : viewElementSystem(std::make_unique<View::ViewElementSystem>()),
      backgroundManager(std::make_unique<Background::BackgroundManager>()) {
    viewElementSystem->SetBackgroundManager(backgroundManager.get());
}

void UISystemManager::Initialize() {
    if (auto* floatUI = FloatUI()) floatUI->Initialize();
    viewElementSystem->Initialize();
    GameFramework::Animation::ButtonSoundController::SetPlayClickSound([] {
        // Looked up at each click, so the audio controller need not exist when the callback is
        // installed.
        if (auto* audio = Audio::AudioController::Instance()) audio->PlaySound(Audio::SoundType::ButtonClick);
    });
    MainController::OnInitialized().Add([this] { ShowLoadingView(); }, this);
}

void UISystemManager::ShowLoadingView() {
    viewElementSystem->EnterView(View::ViewType::Loading, true);
    // Entering may fail, so the top view is checked to decide who starts the content loading.
    View::ViewType top{};
    if (viewElementSystem->TryGetTopViewType(top) && top == View::ViewType::Loading) return;
    // Without a Loading screen nobody would load the content, so load it here.
    Engine::Log::Info("No Loading view; loading the content without it.");
    Tools::ContentLoading::Start(nullptr);
}

}  // namespace Brindle::UI
