#include "game/UI/UISystemManager.h"

#include "engine/core/Log.h"
#include "game/MainController.h"
#include "game/Tools/ContentLoading.h"

namespace Brindle::UI {

UISystemManager::UISystemManager()
    : viewElementSystem(std::make_unique<View::ViewElementSystem>()),
      backgroundManager(std::make_unique<Background::BackgroundManager>()) {}

void UISystemManager::Initialize() {
    if (auto* floatUI = FloatUI()) floatUI->Initialize();
    viewElementSystem->Initialize();
    MainController::OnInitialized().Add([this] { ShowLoadingView(); }, this);
}

void UISystemManager::ShowLoadingView() {
    viewElementSystem->EnterView(View::ViewType::Loading, true);
    View::ViewType top{};
    if (viewElementSystem->TryGetTopViewType(top) && top == View::ViewType::Loading) return;
    // Without a Loading screen nobody would load the content, so load it here.
    Engine::Log::Info("No Loading view; loading the content without it.");
    Tools::ContentLoading::Start(nullptr);
}

}  // namespace Brindle::UI
