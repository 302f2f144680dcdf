/*
 * Owns the strategy managers and drives their start-up in a fixed order. The saved time of the
 * last start is loaded, the daily reward subscribes, and only then is the current time set, which
 * may raise the date event.
 */
#include "game/Strategy/StrategyManager.h"

#include "FrameworkTools/DateTimeExtension.h"
#include "game/Storage/StorageSystem.h"
#include "game/SystemManager.h"

namespace Brindle::Strategy {

StrategyManager::StrategyManager()
    : dailyRewardManager(std::make_unique<DailyReward::DailyRewardManager>()),
      rateManager(std::make_unique<Rate::RateManager>()),
      guideManager(std::make_unique<Guide::GuideManager>()),
      updateManager(std::make_unique<Update::UpdateManager>()),
      adsManager(std::make_unique<Ads::AdsManager>()),
      winningStreakManager(std::make_unique<WinningStreak::WinningStreakManager>()),
      contrastManager(std::make_unique<Contrast::ContrastManager>()),
      regionManager(std::make_unique<Region::RegionManager>()),
      categoryManager(std::make_unique<Category::CategoryManager>()),
      upgradeManager(std::make_unique<Upgrade::UpgradeManager>()) {}

// Members are destroyed in reverse order of declaration, so onDateChanged outlives the managers
// listening to it.
StrategyManager::~StrategyManager() = default;

void StrategyManager::Initialize() {
    strategyTime = SystemManager::Storage()->UserData().Strategy().StrategyTime();
    dailyRewardManager->Initialize();
    // Must follow the daily reward's Initialize, or its listener would miss the event raised here.
    SetStrategyTime(FrameworkTools::DateTime::Now());
    upgradeManager->Initialize();
    categoryManager->Initialize();
}

void StrategyManager::InitializeContrast() {
    contrastManager->Initialize();
    winningStreakManager->Initialize();
}

// The old time is copied before it is overwritten. Going from 23:50 to 00:10 the next day raises
// the event, although only 20 minutes passed.
void StrategyManager::SetStrategyTime(const FrameworkTools::DateTime& time) {
    FrameworkTools::DateTime old = strategyTime;
    strategyTime = time;
    SystemManager::Storage()->UserData().Strategy().SetStrategyTime(time);
    // Calendar days, not 24-hour spans, and in either direction.
    if (FrameworkTools::DateTimeExtension::DiffDays(old, time)) onDateChanged.Invoke(time);
}

}  // namespace Brindle::Strategy
