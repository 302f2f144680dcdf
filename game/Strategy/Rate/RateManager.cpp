/*
 * Decides from the stored flag, the mode and the player's level whether the rate prompt is due,
 * and opens it; callers ask CheckRate first, as ShowRate does not check again.
 */
#include "game/Strategy/Rate/RateManager.h"

#include "game/ConstValue.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"
#include "game/IUIService.h"

namespace Brindle::Strategy::Rate {

bool RateManager::IsRateShown() const { return SystemManager::Storage()->UserData().Rate().IsRateShown(); }

bool RateManager::CheckRate(Category::TagType tagType, GameMode mode) const {
    auto* player = SystemManager::Player();
    if (!player || mode != GameMode::Normal || IsRateShown()) return false;
    return player->GetCurrentLevel(tagType, GameMode::Normal) >= ConstValue::showRateUnlockLevel;
}

void RateManager::ShowRate() {
    // Set before the view opens, so CheckRate refuses from here on, even without a UI service.
    SystemManager::Storage()->UserData().Rate().SetIsRateShown(true);
    if (auto* ui = SystemManager::UIService()) ui->EnterView(UI::View::ViewType::Rate, false);
}

}  // namespace Brindle::Strategy::Rate
