#include "game/Strategy/WinningStreak/WinningStreakManager.h"

#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy::WinningStreak {

namespace {
Storage::WinningStreakData& Data() { return SystemManager::Storage()->UserData().WinningStreak(); }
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

void WinningStreakManager::Fail() {
    auto& data = Data();
    data.SetWinningStreakCount(0);
    data.SetWinningStreakGroupIndex(0);
    data.SetWinningStreakGroup(GetInitGroup(0));
}

std::vector<std::int32_t> WinningStreakManager::GetInitGroup(std::int32_t index) {
    if (index == 0) return {0, 2, 4, 6};
    return {6, 9, 12, 15};
}

void WinningStreakManager::UpdateUIWinningStreakCount() { uiWinningStreakCount = Data().WinningStreakCount(); }

void WinningStreakManager::UpdateUIGroup() {
    const auto& group = Data().WinningStreakGroup();
    uiGroup = group ? *group : std::vector<std::int32_t>{};
}

}  // namespace Brindle::Strategy::WinningStreak
