/*
 * Builds the child containers under one parent and passes a save on to each of them.
 */
#include "game/Storage/UserDataContainer.h"

namespace Brindle::Storage {

// The object itself has no parent. Each child receives this pointer while the object is still
// being built, so a child's constructor must not reach for siblings declared after it.
UserDataContainer::UserDataContainer(const RecordDefaults& defaults)
    : StorageDataContainer(nullptr),
      playerDataContainer(this),
      settingsDataContainer(this, defaults),
      strategyDataContainer(this),
      dailyRewardDataContainer(this),
      rateDataContainer(this),
      guideDataContainer(this),
      winningStreakDataContainer(this),
      contrastDataContainer(this),
      otherDataContainer(this),
      categoryDateContainer(this) {}

// A container added as a member needs a call here too, or this override leaves it out of the save.
void UserDataContainer::OnSaveData() {
    playerDataContainer.SaveData();
    settingsDataContainer.SaveData();
    strategyDataContainer.SaveData();
    dailyRewardDataContainer.SaveData();
    rateDataContainer.SaveData();
    guideDataContainer.SaveData();
    winningStreakDataContainer.SaveData();
    contrastDataContainer.SaveData();
    otherDataContainer.SaveData();
    categoryDateContainer.SaveData();
}

}  // namespace Brindle::Storage
