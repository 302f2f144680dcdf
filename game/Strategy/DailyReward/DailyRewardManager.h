#pragma once
// The daily reward's rules: once per calendar day on which the game is started (and only
// after the player has reached the game screen once), the home screen offers the next day
// of the cycle (day 1, day 2, ... the reset day, then day 1 again); skipped days do not
// break it. An offered reward goes into the gem cache at once, so it reaches the balance at
// the next start even if the popup is never used; collecting it moves it to the gem flight.
//
// The configuration is taken as far as it makes sense: a day's first info counts (by type
// and by day), infos without a day of the cycle or with negative gems are left out (logged),
// a reset day of 0 or less means the last configured day, and a day without a reward is
// passed over. A day is paid at most once.
#include <map>
#include <optional>
#include <vector>

#include "FrameworkTools/DateTime.h"
#include "game/Configure/GameConfigure.h"
#include "game/Storage/DailyRewardData.h"

namespace Brindle::Strategy::DailyReward {

class DailyRewardManager {
public:
    using CollectState = Storage::DailyRewardData::CollectState;

    DailyRewardManager() = default;
    DailyRewardManager(const DailyRewardManager&) = delete;
    DailyRewardManager& operator=(const DailyRewardManager&) = delete;

    // Fills the reward of each day from the configuration and listens to the hub's
    // OnDateChanged. A day still offered when the last run ended was paid through the gem
    // cache at this start: it counts as collected.
    void Initialize();
    // A new calendar day: the popup may be offered again.
    void DateChangedHandler(const FrameworkTools::DateTime& time);

    // The player reached the game screen: from now on the home screen may offer the reward.
    void Enable();
    // A day is waiting to be offered and the player has played.
    bool CheckDailyReward() const;
    // Offers the next day of the cycle and opens the popup; nothing when the configuration
    // has no reward at all.
    void ShowDailyReward();
    // The offering itself: advances the cycle to the next day with a reward, marks it
    // collectable and puts its gems into the cache. False when there is nothing to offer.
    bool UpdateRewardData();

    CollectState GetCollectState(std::int32_t day) const;
    // Marks the day collected and takes its gems out of the cache (for the gem flight to put
    // back). False, and nothing changes, unless the day is collectable.
    bool CollectReward(const Configure::DailyRewardInfo& info);

    bool TryGetDailyReawrdInfo(Configure::DailyRewardType type, Configure::DailyRewardInfo& info) const;
    // The valid infos in the order of their days.
    std::vector<Configure::DailyRewardInfo> DailyRewardInfos() const;
    // The last day of the cycle; 0 when no day has a reward.
    std::int32_t ResetDay() const;
    bool IsCanShowPopup() const;
    Storage::DailyRewardData& DailyRewardData() const;

private:
    std::optional<Configure::DailyRewardInfo> InfoOfDay(std::int32_t day) const;

    std::map<Configure::DailyRewardType, Configure::DailyRewardInfo> dailyRewardMap;
    std::int32_t configuredResetDay = 0;
    bool isInitialize = false;
};

}  // namespace Brindle::Strategy::DailyReward
