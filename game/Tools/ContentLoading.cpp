/*
 * Loads the localization tables, then starts loading the level collections for the known
 * languages; both systems must exist before Start is called.
 */
#include "game/Tools/ContentLoading.h"

#include "engine/core/Log.h"
#include "game/Game/GameSystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Tools {

void ContentLoading::Start(std::function<void()> onLevelsLoaded) {
    auto* localization = SystemManager::Localization();
    localization->LoadLocalizationData();
    auto& levels = SystemManager::GameSystem()->Level();
    // levels is captured by reference, so it must outlive the load.
    levels.StartLoadLevelCollection(localization->GetKnownLanguageKeys(), [&levels, done = std::move(onLevelsLoaded)] {
        Engine::Log::Info("Level collections loaded: " + std::to_string(levels.LoadedCollectionCount()));
        if (done) done();
    });
}

}  // namespace Brindle::Tools
