#pragma once
// The player's progress and possessions: per language and tag the unlocked, current and
// failed levels; the gem balance; the two item counts. The only writer of progression.
// All state lives in the player record; the three counters are cached and announced.
#include <cstdint>
#include <string>

#include "GameFramework/Runtime/Localization/Language.h"
#include "engine/core/Event.h"
#include "game/GameMode.h"
#include "game/Strategy/Category/TagType.h"

namespace Brindle::Storage {
class LevelData;
class PlayerData;
}  // namespace Brindle::Storage

namespace Brindle::Player {

class PlayerManager {
public:
    using Language = GameFramework::Localization::Language;
    using TagType = Strategy::Category::TagType;

    PlayerManager() = default;
    PlayerManager(const PlayerManager&) = delete;
    PlayerManager& operator=(const PlayerManager&) = delete;

    Engine::Event<GameMode>& OnLevelUnlock() { return onLevelUnlock; }
    Engine::Event<GameMode>& OnCurrentLevelChanged() { return onCurrentLevelChanged; }
    Engine::Event<std::int32_t>& OnGemBalanceChanged() { return onGemBalanceChanged; }
    Engine::Event<std::int32_t>& OnAddTimeItemCountChanged() { return onAddTimeItemCountChanged; }
    Engine::Event<std::int32_t>& OnHintItemCountChanged() { return onHintItemCountChanged; }

    // Takes the counters from the record, credits a gem cache left from the last run and
    // brings stored level indexes back into each tag's range (logged).
    void Initialize();

    Storage::PlayerData& PlayerData() const;

    // Gem counts stay within 0 .. Storage::PlayerData::kMaxGems: a value outside is taken
    // as the nearest bound, and additions saturate instead of overflowing.
    std::int32_t GemBalance() const { return gemBalance; }
    void SetGemBalance(std::int32_t value);
    // Adds `delta` (negative spends).
    void AddGemBalance(std::int64_t delta);
    std::int32_t GemCache() const;
    void SetGemCache(std::int32_t value);
    void AddGemCache(std::int64_t delta);
    std::int32_t AddTimeItemCount() const { return addTimeItemCount; }
    void SetAddTimeItemCount(std::int32_t value);
    std::int32_t HintItemCount() const { return hintItemCount; }
    void SetHintItemCount(std::int32_t value);

    // The record's entry, created with defaults when missing; the mode takes no part.
    Storage::LevelData& GetLevelData(Language language, TagType tag, GameMode mode) const;
    // In the current language.
    Storage::LevelData& GetLevelData(TagType tag, GameMode mode) const;

    std::int32_t GetCurrentLevel(TagType tag, GameMode mode) const;
    // currentLevel + 1 in decimal.
    std::string GetCurrentLevelName(TagType tag, GameMode mode) const;
    // Ignored below 0, at or above the level count, or when unchanged.
    void SetCurrentLevel(TagType tag, GameMode mode, std::int32_t level);
    // Unless every level is complete, the current level becomes the unlocked one.
    void UpdateCurrentLevel(TagType tag, GameMode mode);

    // After a right answer that is not the last of the level.
    void UnlockNewQuestion(TagType tag, GameMode mode, std::int32_t questionIndex, bool isNewLevel);
    // After the last question of a level, or a skip.
    void UnlockNewLevel(TagType tag, GameMode mode, bool isNewLevel);
    void LevelFailed(TagType tag, GameMode mode);

    // Three or more failures since the newest level was unlocked.
    bool IsShowSkip(TagType tag, GameMode mode) const;
    bool IsAllLevelComplete(TagType tag, GameMode mode) const;
    // The largest unlocked level over the current language's tags; 0 when there are none.
    std::int32_t GetMaxUnlockLevel() const;
    std::int32_t GetTotalLevelFailCount() const;

private:
    static int LevelCount(TagType tag);
    void CheckLevelDatas();

    Engine::Event<GameMode> onLevelUnlock;
    Engine::Event<GameMode> onCurrentLevelChanged;
    Engine::Event<std::int32_t> onGemBalanceChanged;
    Engine::Event<std::int32_t> onAddTimeItemCountChanged;
    Engine::Event<std::int32_t> onHintItemCountChanged;
    std::int32_t gemBalance = 0;
    std::int32_t addTimeItemCount = 0;
    std::int32_t hintItemCount = 0;
};

}  // namespace Brindle::Player
