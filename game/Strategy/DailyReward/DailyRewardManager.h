#pragma once
// The daily reward's rules. Start-up initialises it and lets it hear about a new calendar
// day; the popup and the offering of a day come with the daily reward itself.
#include <map>

#include "FrameworkTools/DateTime.h"
#include "game/Configure/GameConfigure.h"

namespace Brindle::Storage {
class DailyRewardData;
}  // namespace Brindle::Storage

namespace Brindle::Strategy::DailyReward {

class DailyRewardManager {
public:
    DailyRewardManager() = default;
    DailyRewardManager(const DailyRewardManager&) = delete;
    DailyRewardManager& operator=(const DailyRewardManager&) = delete;

    // Fills the reward of each day from the configuration (the first info of a type counts)
    // and listens to the hub's OnDateChanged.
    void Initialize();
    // A new calendar day: the popup may be offered again.
    void DateChangedHandler(const FrameworkTools::DateTime& time);

    bool TryGetDailyReawrdInfo(Configure::DailyRewardType type, Configure::DailyRewardInfo& info) const;
    bool IsCanShowPopup() const;
    Storage::DailyRewardData& DailyRewardData() const;

private:
    std::map<Configure::DailyRewardType, Configure::DailyRewardInfo> dailyRewardMap;
    bool isInitialize = false;
};

}  // namespace Brindle::Strategy::DailyReward
