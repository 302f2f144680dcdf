/*
 * Keeps the streak count, the group index and the four thresholds in the stored record, and a
 * separate display copy in the object. Win and Fail leave the displayed count and group alone;
 * these follow when the two UpdateUI methods are called. Storage has to be available before
 * Initialize, Win or Fail runs.
 */
#include "game/Strategy/WinningStreak/WinningStreakManager.h"

#include <algorithm>

#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::WinningStreak {

namespace {
constexpr std::size_t kGroupSize = 4;

Storage::WinningStreakData& Data() { return SystemManager::Storage()->UserData().WinningStreak(); }

// Four thresholds that grow: anything else in the record is not a group.
bool IsUsable(const WinningStreakManager::Group& group) {
    // The size test comes first because the indexing here and below relies on it. {3, 3, 3, 3} is
    // sorted but fails the last comparison.
    if (group.size() != kGroupSize || group[0] < 0) return false;
    return std::is_sorted(group.begin(), group.end()) && group[0] < group[3];
}
}  // namespace

void WinningStreakManager::Initialize() {
    auto& data = Data();
    if (!data.IsInitialize()) {
        data.SetWinningStreakGroup(GetInitGroup(0));
        data.SetIsInitialize(true);
    }
    UpdateUIWinningStreakCount();
    UpdateUIGroup();
}

void WinningStreakManager::Win() {
    auto& data = Data();
    const std::int32_t count = data.WinningStreakCount() + 1;
    data.SetWinningStreakCount(count);
    Group group = WinningStreakGroup();
    const std::int32_t groupIndex = data.WinningStreakGroupIndex();
    // IsCanCollect reads the stored count, so the new one has to be saved first. The reward uses
    // the group index before it moves on: count 6 in the first group pays 70.
    if (IsCanCollect()) uiReward = CalculateRewardCount(count, groupIndex);
    // At 6 the first group gives way to {6, 9, 12, 15}. Both hold 6, so IsCanCollect stays true
    // after the move.
    if (count >= group[3]) {
        data.SetWinningStreakGroup(GetNextGroup(group));
        data.SetWinningStreakGroupIndex(groupIndex + 1);
    }
}

void WinningStreakManager::Fail() {
    auto& data = Data();
    data.SetWinningStreakCount(0);
    data.SetWinningStreakGroupIndex(0);
    data.SetWinningStreakGroup(GetInitGroup(0));
}

bool WinningStreakManager::IsCanCollect() const {
    const std::int32_t count = WinningStreakCount();
    const Group group = WinningStreakGroup();
    auto it = std::find(group.begin(), group.end(), count);
    return it != group.end() && *it != 0;
}

std::int32_t WinningStreakManager::WinningStreakCount() const { return Data().WinningStreakCount(); }

std::int32_t WinningStreakManager::WinningStreakGroupIndex() const { return Data().WinningStreakGroupIndex(); }

WinningStreakManager::Group WinningStreakManager::WinningStreakGroup() const {
    const auto& group = Data().WinningStreakGroup();
    if (group && IsUsable(*group)) return *group;
    return GetInitGroup(0);
}

WinningStreakManager::Group WinningStreakManager::GetInitGroup(std::int32_t index) {
    if (index == 0) return {0, 2, 4, 6};
    return {6, 9, 12, 15};
}

WinningStreakManager::Group WinningStreakManager::GetNextGroup(const Group& group) {
    if (group.empty() || group[0] == 0) return GetInitGroup(1);
    const std::int32_t last = group.back();
    // {6, 9, 12, 15} gives {15, 20, 25, 30}.
    return {last, last + 5, last + 10, last + 15};
}

std::int32_t WinningStreakManager::CalculateRewardCount(std::int32_t count, std::int32_t groupIndex) {
    // Index 1 and count 9 give (9 + 2 + 2) * 10 - 10 = 120.
    if (groupIndex < 2) return (count + 2 * groupIndex + 2) * 10 - 10;
    // The integer division adds 20 for each full 15 wins: count 20 gives (20 + 2) * 10 + 10 = 230,
    // count 30 gives (30 + 4) * 10 + 10 = 350.
    return (count + 2 * (count / 15)) * 10 + 10;
}

void WinningStreakManager::UpdateUIWinningStreakCount() { uiWinningStreakCount = Data().WinningStreakCount(); }

void WinningStreakManager::UpdateUIGroup() { uiGroup = WinningStreakGroup(); }

}  // namespace Brindle::Strategy::WinningStreak
