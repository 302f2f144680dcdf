#include "game/Tools/ContentLoading.h"

#include "engine/core/Log.h"
#include "game/Game/GameSystemManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/LevelData.h"
#include "game/SystemManager.h"

namespace Brindle::Tools {

void ContentLoading::Start(std::function<void()> onLevelsLoaded) {
    auto* localization = SystemManager::Localization();
    localization->LoadLocalizationData();
    auto& levels = SystemManager::GameSystem()->Level();
    // A site that downloads content on demand brings the other languages when they are chosen.
    const auto language = localization->CurrentLanguage();
    auto languages = Game::LevelCollectionManager::LanguagesToLoadAtStart(localization->GetKnownLanguageKeys(), language,
                                                                        &Game::LevelCollectionManager::NeedsDownload);
    levels.StartLoadLevelCollection(languages, [&levels, language, done = std::move(onLevelsLoaded)] {
        Engine::Log::Info("Level collections loaded: " + std::to_string(levels.LoadedCollectionCount()));
        // The pictures of the first levels come while the player is on the home screen.
        if (auto* player = SystemManager::Player()) {
            levels.PrefetchLevelImages(language, Strategy::Category::TagType::Normal,
                                       player->GetLevelData(language, Strategy::Category::TagType::Normal, GameMode::Normal)
                                           .CurrentLevel());
        }
        if (done) done();
    });
}

}  // namespace Brindle::Tools
