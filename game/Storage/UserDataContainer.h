/*
 * Puts the player's separate records behind one object. Each accessor asks its own container for
 * the record, and a save runs through the containers in turn. The containers are held by value, so
 * they live exactly as long as this object.
 */
#pragma once
#include "GameFramework/Runtime/Storage/StorageDataContainer.h"
#include "game/Storage/CategoryData.h"
#include "game/Storage/ContrastData.h"
#include "game/Storage/DailyRewardData.h"
#include "game/Storage/GuideData.h"
#include "game/Storage/OtherData.h"
#include "game/Storage/PlayerData.h"
#include "game/Storage/RateData.h"
#include "game/Storage/RecordDefaults.h"
#include "game/Storage/SettingsData.h"
#include "game/Storage/StrategyData.h"
#include "game/Storage/WinningStreakData.h"

namespace Brindle::Storage {

// Top-level container of the player's records; they are created and saved in this order.
class UserDataContainer : public GameFramework::Storage::StorageDataContainer {
public:
    // Of the containers built here, only the one for settings receives the defaults.
    explicit UserDataContainer(const RecordDefaults& defaults);

    // Like the accessors below, this returns a mutable reference and not a copy, so a setter
    // called on the result changes the record the container holds.
    PlayerData& Player() { return playerDataContainer.Data(); }
    SettingsData& Settings() { return settingsDataContainer.Data(); }
    StrategyData& Strategy() { return strategyDataContainer.Data(); }
    DailyRewardData& DailyReward() { return dailyRewardDataContainer.Data(); }
    RateData& Rate() { return rateDataContainer.Data(); }
    GuideData& Guide() { return guideDataContainer.Data(); }
    WinningStreakData& WinningStreak() { return winningStreakDataContainer.Data(); }
    ContrastData& Contrast() { return contrastDataContainer.Data(); }
    OtherData& Other() { return otherDataContainer.Data(); }
    CategoryData& Category() { return categoryDateContainer.Data(); }

protected:
    void OnSaveData() override;

private:
    // Members are built in declaration order, whatever the order of the constructor's initializer
    // list, and destroyed in reverse. The save order comes from the calls in OnSaveData instead,
    // so a reordering must change both places.
    PlayerData::Container playerDataContainer;
    SettingsData::Container settingsDataContainer;
    StrategyData::Container strategyDataContainer;
    DailyRewardData::Container dailyRewardDataContainer;
    RateData::Container rateDataContainer;
    GuideData::Container guideDataContainer;
    WinningStreakData::Container winningStreakDataContainer;
    ContrastData::Container contrastDataContainer;
    OtherData::Container otherDataContainer;
    CategoryData::Container categoryDateContainer;
};

}  // namespace Brindle::Storage
