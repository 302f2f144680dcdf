/*
 * Builds and starts the game's services and answers the static lookups for them. The constructor
 * creates the owned managers, Initialize then starts them together with the scene singletons, and
 * the accessors for owned managers go through Get to the current registry. Construction has to be
 * complete before Initialize, which uses the owned managers without null checks, apart from the
 * optional UI service.
 */
#include "game/SystemManager.h"

#include <stdexcept>

#include "GameFramework/Runtime/ApplicationController.h"
#include "GameFramework/Runtime/Platform/PlatformUtility.h"
#include "game/Ads/AdsController.h"
#include "game/Analytics/AnalyticsManager.h"
#include "game/Audio/AudioController.h"
#include "game/Configure/ConfigureManager.h"
#include "game/Event/EventController.h"
#include "game/Game/GameSystemManager.h"
#include "game/IUIService.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/MainController.h"
#include "game/Notification/NotificationController.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/Test/LogManager.h"

namespace Brindle {

namespace {
// Both checks run before any manager exists, so a missing resource or section ends construction
// with a clear message. The constructor relies on this when it dereferences the localization
// section.
Configure::GameConfigure LoadRequiredConfigure() {
    auto config = Storage::StorageSystem::LoadGameConfigure();
    if (!config) throw std::runtime_error("The game configuration resource Brindle/Configs/Config is missing.");
    if (!config->Localization()) throw std::runtime_error("The game configuration has no \"localization\" section.");
    return std::move(*config);
}
}  // namespace

SystemManager::SystemManager(const UIServiceFactory& makeUIService) {
    // The debug log sees the engine's log from here on.
    Test::LogManager::Instance();
    // The configuration comes first because the storage defaults and the localization system below
    // are both made from its localization section.
    configureManager = std::make_unique<Configure::ConfigureManager>(LoadRequiredConfigure());
    const auto& localization = *configureManager->Config().Localization();

    Storage::RecordDefaults defaults;
    defaults.defaultLanguage = localization.DefaultLanguage();
    // Passed as a function, so the platform is asked for the country only if and when the storage
    // side calls it, not here.
    defaults.countryCode = [] { return GameFramework::Platform::PlatformUtility::GetISOCountryCode(); };
    storageSystem = std::make_unique<Storage::StorageSystem>(std::move(defaults));

    localizationSystem = Localization::LocalizationSystem::Create(localization);
    // With an empty factory uiService stays null: Initialize skips it and UIService() returns
    // null.
    if (makeUIService) uiService = makeUIService();
    gameSystemManager = std::make_unique<Game::GameSystemManager>();
    playerManager = std::make_unique<Player::PlayerManager>();
    strategyManager = std::make_unique<Strategy::StrategyManager>();
    analyticsManager = std::make_unique<Analytics::AnalyticsManager>();
}

// Defined here, where the managers are complete types, because unique_ptr needs that to delete
// them. Members go in reverse order of declaration: analytics first, the configuration last.
SystemManager::~SystemManager() = default;

void SystemManager::Initialize() {
    // Scene singletons are looked up at this moment and skipped when absent; one that appears
    // later is not initialised by this call.
    if (auto* events = Event::EventController::Instance()) events->Initialize();
    analyticsManager->Initialize();
    storageSystem->Initialize();
    localizationSystem->Initialize();
    playerManager->Initialize();
    strategyManager->Initialize();
    if (uiService) uiService->Initialize();
    if (auto* audio = Audio::AudioController::Instance()) audio->Initialize();
    if (auto* notification = Notification::NotificationController::Instance()) notification->Initialize();
    gameSystemManager->Initialize();
}

SystemManager* SystemManager::Current() { return MainController::SystemManager(); }

// The pointer to member lets one function serve every owned manager and keeps the null test for
// the registry in one place. Callers get a plain pointer and must not delete it.
template <typename T>
T* SystemManager::Get(std::unique_ptr<T> SystemManager::*member) {
    auto* registry = Current();
    return registry ? (registry->*member).get() : nullptr;
}

Storage::StorageSystem* SystemManager::Storage() { return Get(&SystemManager::storageSystem); }
Configure::ConfigureManager* SystemManager::Configure() { return Get(&SystemManager::configureManager); }
Localization::LocalizationSystem* SystemManager::Localization() { return Get(&SystemManager::localizationSystem); }
IUIService* SystemManager::UIService() { return Get(&SystemManager::uiService); }
Game::GameSystemManager* SystemManager::GameSystem() { return Get(&SystemManager::gameSystemManager); }
Player::PlayerManager* SystemManager::Player() { return Get(&SystemManager::playerManager); }
Strategy::StrategyManager* SystemManager::Strategy() { return Get(&SystemManager::strategyManager); }
Analytics::AnalyticsManager* SystemManager::Analytics() { return Get(&SystemManager::analyticsManager); }

// The scene singletons come from their own classes' Instance(), so neither Current nor Get takes
// part in these lookups.
GameFramework::ApplicationController* SystemManager::Application() { return GameFramework::ApplicationController::Instance(); }
Ads::AdsController* SystemManager::Ads() { return Ads::AdsController::Instance(); }
Audio::AudioController* SystemManager::Audio() { return Audio::AudioController::Instance(); }
Notification::NotificationController* SystemManager::Notification() {
    return Notification::NotificationController::Instance();
}
Event::EventController* SystemManager::Event() { return Event::EventController::Instance(); }

}  // namespace Brindle
