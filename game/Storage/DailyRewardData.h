/*
 * Records the state of a daily reward: two flags, a day number and a collect state per integer
 * key. The map can be reached in two ways, CollectMap for changes and CollectMapView for looking,
 * and the choice decides whether the access alone gets the record written at the next save. Fields
 * binds the members to their stored names, one of which differs from its member.
 */
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFramework/Runtime/Storage/StorageDataContainer.h"
#include "game/Storage/StorageDataPath.h"

namespace Brindle::Storage {

// Key Brindle_User_DailyReward.
class DailyRewardData : public GameFramework::Storage::StorageRecord<DailyRewardData> {
public:
    class Container;
    // CanNotCollect is 0, so CollectMap()[3] on a map without key 3 inserts CanNotCollect there;
    // use find on the view when a lookup must not add an entry.
    enum class CollectState : std::int32_t { CanNotCollect = 0, CanCollect = 1, Collected = 2 };

    // isEnable is stored under "strategyTime", as existing installs have it.

    bool IsEnable() const { return isEnable; }
    void SetIsEnable(bool v) { SetProperty(isEnable, v); }
    bool IsCanShowPopup() const { return isCanShowPopup; }
    void SetIsCanShowPopup(bool v) { SetProperty(isCanShowPopup, v); }
    std::int32_t RewardDay() const { return rewardDay; }
    void SetRewardDay(std::int32_t v) { SetProperty(rewardDay, v); }
    // Collection: reading marks the record dirty.
    std::map<std::int32_t, CollectState>& CollectMap() { return GetPropertyDirty(collectMap); }
    // Reading only: the record stays as it is.
    const std::map<std::int32_t, CollectState>& CollectMapView() const { return collectMap; }
    // Replaces all entries; keys absent from v are dropped.
    void SetCollectMap(std::map<std::int32_t, CollectState> v) { SetPropertyDirty(collectMap, std::move(v)); }

    template <typename V>
    void Fields(V& v) {
        v("strategyTime", isEnable);
        v("isCanShowPopup", isCanShowPopup);
        v("rewardDay", rewardDay);
        v("collectMap", collectMap);
    }

private:
    bool isEnable = false;
    bool isCanShowPopup = false;
    // No range is enforced in this class; a new record starts at 0.
    std::int32_t rewardDay = 0;
    std::map<std::int32_t, CollectState> collectMap;
};

class DailyRewardData::Container : public GameFramework::Storage::StorageDataContainerOf<DailyRewardData> {
public:
    using StorageDataContainerOf::StorageDataContainerOf;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::UserDailyRewardDataPath(); }
    std::unique_ptr<DailyRewardData> GetDefaultData() const override { return std::make_unique<DailyRewardData>(); }
};

}  // namespace Brindle::Storage
