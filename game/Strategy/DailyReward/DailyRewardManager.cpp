#include "game/Strategy/DailyReward/DailyRewardManager.h"

#include "game/Configure/ConfigureManager.h"
#include "game/Storage/DailyRewardData.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::DailyReward {

void DailyRewardManager::Initialize() {
    if (isInitialize) return;
    isInitialize = true;
    if (const auto* strategy = SystemManager::Configure()->Config().Strategy()) {
        if (const auto* daily = strategy->DailyReward()) {
            for (const auto& info : daily->DailyRewardInfos()) dailyRewardMap.emplace(info.Type(), info);
        }
    }
    SystemManager::Strategy()->OnDateChanged().Add(
        [this](const FrameworkTools::DateTime& time) { DateChangedHandler(time); }, this);
}

void DailyRewardManager::DateChangedHandler(const FrameworkTools::DateTime& /*time*/) {
    DailyRewardData().SetIsCanShowPopup(true);
}

bool DailyRewardManager::TryGetDailyReawrdInfo(Configure::DailyRewardType type, Configure::DailyRewardInfo& info) const {
    auto it = dailyRewardMap.find(type);
    if (it == dailyRewardMap.end()) {
        info = {};
        return false;
    }
    info = it->second;
    return true;
}

bool DailyRewardManager::IsCanShowPopup() const { return DailyRewardData().IsCanShowPopup(); }

Storage::DailyRewardData& DailyRewardManager::DailyRewardData() const {
    return SystemManager::Storage()->UserData().DailyReward();
}

}  // namespace Brindle::Strategy::DailyReward
