#include "game/MainController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Consent.h"
#include "engine/platform/Platform.h"
#include "game/Ads/AdsController.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"
#include "game/UI/GameLayerController.h"

namespace Brindle {

MainController::MainController() = default;
// The registry lives as long as the process; nothing is torn down before it ends.
MainController::~MainController() = default;

::Brindle::SystemManager* MainController::SystemManager() {
    auto* root = Instance();
    return root ? root->systemManager.get() : nullptr;
}

void MainController::Start() { Initialize(); }

void MainController::Update() {
    if (!IsInitialize()) return;
    if (Engine::Input::GetKeyDown(Engine::Key::Escape)) OnGetKeyEscapeDown().Invoke();
}

void MainController::OnInitialize() {
    SingletonBehaviour::OnInitialize();
    Engine::Application::SetTargetFrameRate(60);

    // Stored only once constructed: no constructor may reach a service through the registry.
    auto registry = std::make_unique<::Brindle::SystemManager>();
    systemManager = std::move(registry);
    systemManager->Initialize();

    InitializedHandler();

    if (auto* ads = Ads::AdsController::Instance()) ads->Initialize();

    OnInitialized().Invoke();

    if (toastTemplate) {
        if (auto* layer = UI::GameLayerController::ToastLayer()) toastTemplate(layer);
    }

    GatherConsent();
}

void MainController::InitializedHandler() {
    auto& version = ::Brindle::SystemManager::Storage()->Application().Version();
    std::int32_t platformCode = Engine::Platform::VersionCode();
    if (version.InstallVersionCode() == -1) {
        version.SetInstallVersionCode(platformCode);
        version.SetCurrentVersionCode(platformCode);
        OnFirstInstall().Invoke();
    } else if (platformCode != version.CurrentVersionCode()) {
        std::int32_t previous = version.CurrentVersionCode();
        version.SetCurrentVersionCode(platformCode);
        OnUpgrade().Invoke(previous, platformCode);
    }
    version.AddLaunch();
    ::Brindle::SystemManager::Strategy()->InitializeContrast();
}

void MainController::GatherConsent() {
    Engine::ConsentRequest request;
    request.tagForUnderAgeOfConsent = false;
    request.debugGeography = "EEA";
    // Nothing waits for the answer and nothing reads the consent state afterwards.
    Engine::Consent::RequestInfoUpdate(request, [](const std::string& error) {
        if (!error.empty()) {
            Engine::Log::Warning("Consent: " + error);
            return;
        }
        if (Engine::Consent::CanRequestAds()) return;
        Engine::Consent::LoadAndShowFormIfRequired([](const std::string& formError) {
            if (!formError.empty()) Engine::Log::Warning("Consent form: " + formError);
        });
    });
}

}  // namespace Brindle
