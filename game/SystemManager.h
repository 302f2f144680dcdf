#pragma once
// The service registry: constructs every plain manager once, in a fixed order, initialises
// them in another fixed order, and hands out every service through its static accessors.
// Plain managers are owned here; scene singletons register themselves and are only
// initialised here.
#include <functional>
#include <memory>

namespace GameFramework {
class ApplicationController;
}

namespace Brindle {
namespace Storage { class StorageSystem; }
namespace Configure { class ConfigureManager; }
namespace Localization { class LocalizationSystem; }
namespace UI { class UISystemManager; }
namespace Game { class GameSystemManager; }
namespace Player { class PlayerManager; }
namespace Strategy { class StrategyManager; }
namespace Analytics { class AnalyticsManager; }
namespace Ads { class AdsController; }
namespace Audio { class AudioController; }
namespace Notification { class NotificationController; }
namespace Event { class EventController; }
class IUIService;

class SystemManager {
public:
    // Makes the UI services: the screens sit above the registry, so whoever builds the
    // scene hands it over (GameScene).
    using UIServiceFactory = std::function<std::unique_ptr<IUIService>()>;

    // Builds, in this order: the configuration, storage, localization, UI (when there is a
    // factory), game, player, strategy and analytics managers. Throws when the configuration
    // resource is missing.
    explicit SystemManager(const UIServiceFactory& makeUIService = {});
    ~SystemManager();
    SystemManager(const SystemManager&) = delete;
    SystemManager& operator=(const SystemManager&) = delete;

    // Initialises, in this order: event controller, analytics, storage, localization,
    // player, strategy, UI, audio, notifications, game.
    void Initialize();

    // The registry of the scene's root controller; null before start-up built it and after
    // the scene is gone. Every accessor below then reads null too.
    static SystemManager* Current();

    static Storage::StorageSystem* Storage();
    static Configure::ConfigureManager* Configure();
    static Localization::LocalizationSystem* Localization();
    // The UI services as the logic asks for them (game/IUIService.h).
    static IUIService* UIService();
    // The same, as the screens know them (defined with the screens).
    static UI::UISystemManager* UI();
    static Game::GameSystemManager* GameSystem();
    static Player::PlayerManager* Player();
    static Strategy::StrategyManager* Strategy();
    static Analytics::AnalyticsManager* Analytics();

    // Scene singletons (null when the scene has none).
    static GameFramework::ApplicationController* Application();
    static Ads::AdsController* Ads();
    static Audio::AudioController* Audio();
    static Notification::NotificationController* Notification();
    static Event::EventController* Event();

private:
    template <typename T>
    static T* Get(std::unique_ptr<T> SystemManager::*member);

    std::unique_ptr<Configure::ConfigureManager> configureManager;
    std::unique_ptr<Storage::StorageSystem> storageSystem;
    std::unique_ptr<Localization::LocalizationSystem> localizationSystem;
    std::unique_ptr<IUIService> uiService;
    std::unique_ptr<Game::GameSystemManager> gameSystemManager;
    std::unique_ptr<Player::PlayerManager> playerManager;
    std::unique_ptr<Strategy::StrategyManager> strategyManager;
    std::unique_ptr<Analytics::AnalyticsManager> analyticsManager;
};

}  // namespace Brindle
