/*
 * Holds the player's progress, gems and items in one record. Progress is a two-level table edited
 * by reference, while the counters go through SetProperty. Ranges are enforced on stored values in
 * CheckStoredValues; the setters apply no limits of their own, so callers do the limiting when
 * they compute a new value.
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GameFramework/Runtime/Localization/Language.h"
#include "GameFramework/Runtime/Storage/StorageDataContainer.h"
#include "game/Storage/LevelData.h"
#include "game/Storage/StorageDataPath.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Storage {

// Key Brindle_User_Player.
class PlayerData : public GameFramework::Storage::StorageRecord<PlayerData> {
public:
    // Gem counts (balance and cache) stay within 0 .. kMaxGems; additions saturate there.
    static constexpr std::int32_t kMaxGems = 2'000'000'000;

    using LevelTable = std::map<GameFramework::Localization::Language, std::map<Strategy::Category::TagType, LevelData>>;
    class Container;

    // Collection: reading marks the record dirty.
    LevelTable& LevelDatas() { return GetPropertyDirty(levelDatas); }
    // Reading only: leaves the record clean.
    const LevelTable& LevelDatas() const { return levelDatas; }
    // Replaces the progress of all languages and tags at once.
    void SetLevelDatas(LevelTable v) { SetPropertyDirty(levelDatas, std::move(v)); }
    std::int32_t GemBalance() const { return gemBalance; }
    // Balance and cache can each be 2,000,000,000. Their sum, 4,000,000,000, is past the int32
    // maximum of 2,147,483,647, so add them in a wider type, or compare with the room left below
    // kMaxGems, before calling this.
    void SetGemBalance(std::int32_t v) { SetProperty(gemBalance, v); }
    std::int32_t GemCache() const { return gemCache; }
    void SetGemCache(std::int32_t v) { SetProperty(gemCache, v); }
    std::int32_t AddTimeItemCount() const { return addTimeItemCount; }
    void SetAddTimeItemCount(std::int32_t v) { SetProperty(addTimeItemCount, v); }
    std::int32_t HintItemCount() const { return hintItemCount; }
    void SetHintItemCount(std::int32_t v) { SetProperty(hintItemCount, v); }
    std::int32_t TotalLevelFailCount() const { return totalLevelFailCount; }
    void SetTotalLevelFailCount(std::int32_t v) { SetProperty(totalLevelFailCount, v); }

    template <typename V>
    void Fields(V& v) {
        v("levelDatas", levelDatas);
        v("gemBalance", gemBalance);
        v("gemCache", gemCache);
        v("addTimeItemCount", addTimeItemCount);
        v("hintItemCount", hintItemCount);
        v("totalLevelFailCount", totalLevelFailCount);
    }

    // Gems kept within 0 .. kMaxGems, counts not below 0. Level indexes are checked by the
    // player manager, which knows each tag's level count.
    void CheckStoredValues(std::vector<std::string>& corrections) override;

private:
    // On a non-const PlayerData the marking overload of LevelDatas() is chosen even when the
    // caller just reads; going through a const reference selects the other one.
    LevelTable levelDatas;
    std::int32_t gemBalance = 300;      // defaultGemCount
    std::int32_t gemCache = 0;
    std::int32_t addTimeItemCount = 2;  // defaultGameItemCount
    std::int32_t hintItemCount = 2;
    std::int32_t totalLevelFailCount = 0;
};

// The default record starts with 300 gems, an empty cache, 2 of each item and no level entries.
class PlayerData::Container : public GameFramework::Storage::StorageDataContainerOf<PlayerData> {
public:
    using StorageDataContainerOf::StorageDataContainerOf;
    GameFramework::Storage::PathParts StoragePaths() const override { return StorageDataPath::UserPlayerDataPath(); }
    std::unique_ptr<PlayerData> GetDefaultData() const override { return std::make_unique<PlayerData>(); }
};

}  // namespace Brindle::Storage
