/*
 * Ends the winning streak of players in three question categories when they update from version
 * code 17. Initialize subscribes to the upgrade event and has to run before that event is raised.
 */
#include "game/Strategy/Upgrade/UpgradeManager.h"

#include "game/MainController.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::Upgrade {

void UpgradeManager::Initialize() {
    // A second subscription would run the handler twice per upgrade.
    if (isInitialize) return;
    isInitialize = true;
    MainController::OnUpgrade().Add([this](std::int32_t previous, std::int32_t current) {
        UpgradeHandler(previous, current);
    }, this);
}

void UpgradeManager::UpgradeHandler(std::int32_t previousVersion, std::int32_t /*currentVersion*/) {
    // Exact match: 17 to 20 qualifies, 16 to 20 does not.
    if (previousVersion != 17) return;
    using Contrast::QuestionCategoryType;
    auto type = SystemManager::Storage()->UserData().Contrast().QuestionCategoryType();
    if (type == QuestionCategoryType::Category1Fixed || type == QuestionCategoryType::Category2Score ||
        type == QuestionCategoryType::Category2Win) {
        SystemManager::Strategy()->WinningStreak().Fail();
    }
}

}  // namespace Brindle::Strategy::Upgrade
