#include "game/MainController.h"

#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Consent.h"
#include "engine/prefs/PrefStore.h"
#include "game/Ads/AdsController.h"
#include "game/IUIService.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"

namespace Brindle {

MainController::MainController() = default;
// The registry lives as long as the scene. It is taken out of its slot before it goes, so
// that while its managers are destroyed every accessor already reads null instead of
// handing out a half-destroyed service.
MainController::~MainController() { auto registry = std::move(systemManager); }

::Brindle::SystemManager* MainController::SystemManager() {
    auto* root = Instance();
    return root ? root->systemManager.get() : nullptr;
}

void MainController::Start() { Initialize(); }

void MainController::Update() {
    if (!IsInitialize()) return;
    // A full-screen ad on top takes the Back key, as it does on a phone.
    auto* ui = ::Brindle::SystemManager::UIService();
    if (Engine::Input::GetKeyDown(Engine::Key::Escape) && !(ui && ui->AdOwnsBackKey())) {
        OnGetKeyEscapeDown().Invoke();
    }
    // Told as soon as there is a toast to tell it with (a failed save later in the run is
    // only logged: the store stays on its file and the next save tries again).
    ShowStoreNotice();
}

void MainController::OnInitialize() {
    SingletonBehaviour::OnInitialize();
    Engine::Application::SetTargetFrameRate(60);

    // Stored only once constructed: no constructor may reach a service through the registry.
    auto registry = std::make_unique<::Brindle::SystemManager>(uiServiceFactory);
    systemManager = std::move(registry);
    systemManager->Initialize();

    InitializedHandler();

    if (auto* ads = Ads::AdsController::Instance()) ads->Initialize();

    OnInitialized().Invoke();

    auto* ui = ::Brindle::SystemManager::UIService();
    if (toastTemplate && ui) {
        if (auto* layer = ui->ToastLayer()) toastTemplate(layer);
    }
    ShowStoreNotice();

    GatherConsent();
}

void MainController::InitializedHandler() {
    auto& version = ::Brindle::SystemManager::Storage()->Application().Version();
    std::int32_t platformCode = GameFramework::Platform::PlatformUtility::GetVersionCode();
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

void MainController::ShowStoreNotice() {
    // Kept until there is a toast to tell it with.
    auto* ui = ::Brindle::SystemManager::UIService();
    if (!ui || !ui->HasToast()) return;
    switch (Engine::Prefs::TakeNotice().kind) {
        case Engine::StoreNotice::Kind::RecoveredFromDamage:
            ui->ShowToast("Store Recovered");
            break;
        case Engine::StoreNotice::Kind::InMemory:
            ui->ShowToast("Store In Memory");
            break;
        case Engine::StoreNotice::Kind::None:
            break;
    }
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
