#pragma once
// The root component: on its first frame it builds and initialises the service registry,
// records the launch (first install, upgrade, launch count), starts ads, announces that the
// game is initialised and asks for advertising consent. Afterwards it turns the Back key
// into OnGetKeyEscapeDown.
#include <cstdint>
#include <memory>

#include "GameFramework/Runtime/SingletonBehaviour.h"
#include "engine/core/Event.h"
#include "engine/resources/Templates.h"
#include "game/SystemManager.h"

namespace Brindle {

class MainController : public GameFramework::SingletonBehaviour<MainController> {
public:
    // (previous version code, new version code)
    using UpgradeEvent = Engine::Event<std::int32_t, std::int32_t>;

    MainController();
    ~MainController() override;

    // The registry; null until start-up has constructed it.
    static ::Brindle::SystemManager* SystemManager();

    // The events of the scene's root controller. Without one (before the scene is built or
    // after it is gone) they are a detached event that is never raised.
    static Engine::Event<>& OnInitialized() { return RootEvent(&MainController::onInitialized); }
    static Engine::Event<>& OnFirstInstall() { return RootEvent(&MainController::onFirstInstall); }
    static UpgradeEvent& OnUpgrade() { return RootEvent(&MainController::onUpgrade); }
    static Engine::Event<>& OnGetKeyEscapeDown() { return RootEvent(&MainController::onGetKeyEscapeDown); }

    // The toast widget's template, instantiated under the toast layer at the end of start-up.
    void SetToastTemplate(Engine::Templates::Builder builder) { toastTemplate = std::move(builder); }
    // How the registry makes the UI services.
    void SetUIServiceFactory(::Brindle::SystemManager::UIServiceFactory factory) { uiServiceFactory = std::move(factory); }

protected:
    void Start() override;
    void Update() override;
    void OnInitialize() override;

private:
    template <typename E>
    static E& RootEvent(std::unique_ptr<E> MainController::*slot) {
        if (auto* root = Instance()) return GetEvent(root->*slot);
        static E detached;
        detached.Clear();
        return detached;
    }

    // Compares the platform's version code with the application record.
    void InitializedHandler();
    void GatherConsent();
    // Tells the player once what became of the preference store (recovered, in memory).
    void ShowStoreNotice();

    Engine::Templates::Builder toastTemplate;
    ::Brindle::SystemManager::UIServiceFactory uiServiceFactory;
    std::unique_ptr<Engine::Event<>> onInitialized;
    std::unique_ptr<Engine::Event<>> onFirstInstall;
    std::unique_ptr<UpgradeEvent> onUpgrade;
    std::unique_ptr<Engine::Event<>> onGetKeyEscapeDown;
    std::unique_ptr<::Brindle::SystemManager> systemManager;
};

}  // namespace Brindle
