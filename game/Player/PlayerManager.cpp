/*
 * Holds the player's gems, items and level progress on top of the stored player data. Initialize
 * must run first: it copies the counts into members, credits leftover cached gems and repairs
 * level records that are out of range. After that, setters for the gem balance and items update
 * member and stored data together and raise an event on a real change, while level progress is
 * read and written directly in the stored records. Levels and questions are indexed from 0, and an
 * unlock level equal to the level count means that everything is complete.
 */
#include "game/Player/PlayerManager.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "GameFramework/Runtime/Storage/Path.h"
#include "engine/core/Log.h"

#include "game/Analytics/AnalyticsManager.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Storage/PlayerData.h"
#include "game/Storage/StorageDataPath.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Player {

namespace {
std::int32_t Gems(std::int64_t value) {
    // Clamped while still 64 bits wide, so the narrowing cast cannot wrap. A negative sum becomes
    // 0 and one above kMaxGems becomes kMaxGems.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, Storage::PlayerData::kMaxGems));
}
}  // namespace

void PlayerManager::Initialize() {
    auto& data = PlayerData();
    gemBalance = data.GemBalance();
    addTimeItemCount = data.AddTimeItemCount();
    hintItemCount = data.HintItemCount();
    // The balance has to be loaded first, because the cache is added to it: 120 stored and 30
    // cached give 150. Clearing the cache afterwards keeps the same gems from being credited again
    // at the next start.
    AddGemBalance(data.GemCache());
    data.SetGemCache(0);
    CheckLevelDatas();
}

Storage::PlayerData& PlayerManager::PlayerData() const { return SystemManager::Storage()->UserData().Player(); }

void PlayerManager::SetGemBalance(std::int32_t value) {
    value = Gems(value);
    if (value == gemBalance) return;
    gemBalance = value;
    // Member and stored data are both set before the event, so a listener that reads the balance
    // back sees the new value.
    PlayerData().SetGemBalance(value);
    onGemBalanceChanged.Invoke(value);
}

// The sum is formed in 64 bits, so a large delta reaches the clamp without overflowing.
void PlayerManager::AddGemBalance(std::int64_t delta) { SetGemBalance(Gems(std::int64_t{gemBalance} + delta)); }

std::int32_t PlayerManager::GemCache() const { return PlayerData().GemCache(); }
void PlayerManager::SetGemCache(std::int32_t value) { PlayerData().SetGemCache(Gems(value)); }
// Unlike the balance, the cache has no member copy and raises no event; it is read from and
// written to the stored data directly.
void PlayerManager::AddGemCache(std::int64_t delta) { SetGemCache(Gems(std::int64_t{GemCache()} + delta)); }

void PlayerManager::CheckLevelDatas() {
    // Read through the const accessor, so that a check which finds nothing to repair does not mark
    // the data as changed.
    const auto& table = std::as_const(PlayerData()).LevelDatas();
    const auto& counts = SystemManager::Localization()->LevelCounts();
    const std::string record = GameFramework::Storage::Path::GetPrefKey(Storage::StorageDataPath::UserPlayerDataPath());
    // Fixes go through the dirtying accessor, so they are written at the next save.
    auto fix = [&](Language language, TagType tag, const char* member, std::int32_t held, std::int32_t low,
                   std::int32_t high, void (Storage::LevelData::*set)(std::int32_t)) {
        const std::int32_t kept = std::clamp(held, low, high);
        if (kept == held) return;
        Engine::Log::Warning("Stored record " + record + ": member levelDatas." + std::string(ToString(language)) + "." +
                             std::string(ToString(tag)) + "." + member + " held " + std::to_string(held) + ", out of " +
                             std::to_string(low) + ".." + std::to_string(high) + "; " + std::to_string(kept) +
                             " is used.");
        (PlayerData().LevelDatas()[language][tag].*set)(kept);
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    for (const auto& [language, tags] : table) {
        // Stays null for a language without configured counts, whose tags then keep the open upper
        // limit.
        const std::map<Strategy::Region::RegionType, std::map<TagType, int>>* regions = nullptr;
        if (auto l = counts.find(language); l != counts.end()) regions = &l->second;
        for (const auto& [tag, d] : tags) {
            std::int32_t count = kMax;  // a tag without a configured count keeps what it has
            if (regions) {
                if (auto r = regions->find(Strategy::Region::RegionType::Normal); r != regions->end()) {
                    // A negative configured count is read as 0, which keeps low <= high for
                    // std::clamp.
                    if (auto t = r->second.find(tag); t != r->second.end()) count = std::max(t->second, 0);
                }
            }
            // The count itself is allowed here: it is the value reached once the last level has
            // been passed.
            fix(language, tag, "unlockLevel", d.UnlockLevel(), 0, count, &Storage::LevelData::SetUnlockLevel);
            fix(language, tag, "unlockQuestion", d.UnlockQuestion(), 0, kMax, &Storage::LevelData::SetUnlockQuestion);
            fix(language, tag, "unlockLevelFailCount", d.UnlockLevelFailCount(), 0, kMax,
                &Storage::LevelData::SetUnlockLevelFailCount);
            // Only unlocked levels can be current.
            const std::int32_t lastPlayable = std::max(std::min(d.UnlockLevel(), count - 1), 0);
            // With 10 levels and all of them unlocked, min(10, 9) gives 9, the last index. With a
            // count of 0 the outer max turns -1 into 0.
            fix(language, tag, "currentLevel", d.CurrentLevel(), 0, lastPlayable, &Storage::LevelData::SetCurrentLevel);
        }
    }
}

void PlayerManager::SetAddTimeItemCount(std::int32_t value) {
    // Setting the same value again neither touches the stored data nor raises the event. No range
    // is applied here, unlike for gems.
    if (value == addTimeItemCount) return;
    addTimeItemCount = value;
    PlayerData().SetAddTimeItemCount(value);
    onAddTimeItemCountChanged.Invoke(value);
}

void PlayerManager::SetHintItemCount(std::int32_t value) {
    if (value == hintItemCount) return;
    hintItemCount = value;
    PlayerData().SetHintItemCount(value);
    onHintItemCountChanged.Invoke(value);
}

Storage::LevelData& PlayerManager::GetLevelData(Language language, TagType tag, GameMode /*mode*/) const {
    // The mode is ignored, so all modes share one record per language and tag. This is the
    // dirtying accessor, which the read-only queries below go through as well.
    return PlayerData().LevelDatas()[language][tag];
}

Storage::LevelData& PlayerManager::GetLevelData(TagType tag, GameMode mode) const {
    return GetLevelData(SystemManager::Localization()->CurrentLanguage(), tag, mode);
}

std::int32_t PlayerManager::GetCurrentLevel(TagType tag, GameMode mode) const {
    return GetLevelData(tag, mode).CurrentLevel();
}

std::string PlayerManager::GetCurrentLevelName(TagType tag, GameMode mode) const {
    // Levels count from 0 inside and from 1 on screen: level 0 is shown as "1".
    return std::to_string(GetCurrentLevel(tag, mode) + 1);
}

void PlayerManager::SetCurrentLevel(TagType tag, GameMode mode, std::int32_t level) {
    auto& d = GetLevelData(tag, mode);
    // Out-of-range and unchanged levels are ignored without an event. Whether the level is
    // unlocked is not checked here, so that is up to the caller.
    if (level < 0 || level == d.CurrentLevel() || level >= LevelCount(tag)) return;
    d.SetCurrentLevel(level);
    onCurrentLevelChanged.Invoke(mode);
}

void PlayerManager::UpdateCurrentLevel(TagType tag, GameMode mode) {
    // Once all is complete, the unlock level equals the count and is no longer a valid index to
    // move to.
    if (IsAllLevelComplete(tag, mode)) return;
    SetCurrentLevel(tag, mode, GetLevelData(tag, mode).UnlockLevel());
}

void PlayerManager::UnlockNewQuestion(TagType tag, GameMode mode, std::int32_t questionIndex, bool isNewLevel) {
    if (!isNewLevel) return;
    auto& d = GetLevelData(tag, mode);
    // Only the question next in line counts, so reporting an earlier question again changes
    // nothing. After question 2 is passed, the stored index is 3 and a second report of 2 is
    // ignored.
    if (d.UnlockLevel() >= LevelCount(tag) || questionIndex != d.UnlockQuestion()) return;
    auto* analytics = SystemManager::Analytics();
    // Logged before the index moves on, so analytics receives the question just passed.
    analytics->LogLevelPass(d.UnlockLevel(), d.UnlockQuestion(), tag);
    if (d.UnlockLevel() < 100) analytics->LogLevelPassWithVersion(d.UnlockLevel(), d.UnlockQuestion(), tag);
    d.SetUnlockQuestion(d.UnlockQuestion() + 1);
}

void PlayerManager::UnlockNewLevel(TagType tag, GameMode mode, bool isNewLevel) {
    auto& d = GetLevelData(tag, mode);
    int n = LevelCount(tag);
    if (d.UnlockLevel() < n && isNewLevel) {
        auto* analytics = SystemManager::Analytics();
        // The log calls need the old level and question index, so they come before the resets and
        // the step to the next level.
        analytics->LogLevelPass(d.UnlockLevel(), d.UnlockQuestion(), tag);
        if (d.UnlockLevel() < 100) analytics->LogLevelPassWithVersion(d.UnlockLevel(), d.UnlockQuestion(), tag);
        analytics->LogLevelPassedLevel(d.UnlockLevel(), tag);
        d.SetUnlockQuestion(0);
        d.SetUnlockLevelFailCount(0);
        d.SetUnlockLevel(d.UnlockLevel() + 1);
        onLevelUnlock.Invoke(mode);
    }
    // This step is also taken when no new level was unlocked. With 10 levels, current level 3
    // moves to 4, while 9 is clamped back to 9 and SetCurrentLevel does nothing. With no levels
    // the result is 0, which SetCurrentLevel refuses.
    std::int32_t next = std::clamp(d.CurrentLevel() + 1, 0, std::max(n - 1, 0));
    SetCurrentLevel(tag, mode, next);
}

void PlayerManager::LevelFailed(TagType tag, GameMode mode) {
    auto& d = GetLevelData(tag, mode);
    // This count starts over when UnlockNewLevel opens a level; the total below is not reset with
    // it.
    d.SetUnlockLevelFailCount(d.UnlockLevelFailCount() + 1);
    auto& data = PlayerData();
    data.SetTotalLevelFailCount(data.TotalLevelFailCount() + 1);
}

bool PlayerManager::IsShowSkip(TagType tag, GameMode mode) const {
    // True from the third failure on since the last unlock.
    return GetLevelData(tag, mode).UnlockLevelFailCount() > 2;
}

bool PlayerManager::IsAllLevelComplete(TagType tag, GameMode mode) const {
    // Also true when the tag has no levels, since 0 >= 0.
    return GetLevelData(tag, mode).UnlockLevel() >= LevelCount(tag);
}

std::int32_t PlayerManager::GetMaxUnlockLevel() const {
    auto& table = PlayerData().LevelDatas();
    // Looked up with find, so a language without records yields 0 and gains no empty entry.
    auto it = table.find(SystemManager::Localization()->CurrentLanguage());
    if (it == table.end()) return 0;
    std::int32_t best = 0;
    bool any = false;
    for (const auto& [tag, d] : it->second) {
        // The first tag seeds the maximum, and the later ones are compared with it.
        best = any ? std::max(best, d.UnlockLevel()) : d.UnlockLevel();
        any = true;
    }
    return best;
}

std::int32_t PlayerManager::GetTotalLevelFailCount() const { return PlayerData().TotalLevelFailCount(); }

int PlayerManager::LevelCount(TagType tag) { return SystemManager::Localization()->GetLevelCount(tag); }

}  // namespace Brindle::Player
