#pragma once
// The hub of the meta-game managers. It also notices, once per start, that the calendar
// day changed since the last start and announces it.
#include <memory>

#include "FrameworkTools/DateTime.h"
#include "engine/core/Event.h"
#include "game/Strategy/Ads/AdsManager.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Strategy/Contrast/ContrastManager.h"
#include "game/Strategy/DailyReward/DailyRewardManager.h"
#include "game/Strategy/Guide/GuideManager.h"
#include "game/Strategy/Rate/RateManager.h"
#include "game/Strategy/Region/RegionManager.h"
#include "game/Strategy/Update/UpdateManager.h"
#include "game/Strategy/Upgrade/UpgradeManager.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"

namespace Brindle::Strategy {

class StrategyManager {
public:
    using DateChangedEvent = Engine::Event<const FrameworkTools::DateTime&>;

    // Creates the daily reward, rate, guide, update, ads, winning streak, contrast, region,
    // category and upgrade managers, in this order.
    StrategyManager();
    ~StrategyManager();
    StrategyManager(const StrategyManager&) = delete;
    StrategyManager& operator=(const StrategyManager&) = delete;

    // Raised with the new time when the calendar day differs from the last start's.
    DateChangedEvent& OnDateChanged() { return onDateChanged; }

    DailyReward::DailyRewardManager& DailyReward() { return *dailyRewardManager; }
    Rate::RateManager& Rate() { return *rateManager; }
    Guide::GuideManager& Guide() { return *guideManager; }
    Update::UpdateManager& Update() { return *updateManager; }
    Ads::AdsManager& Ads() { return *adsManager; }
    WinningStreak::WinningStreakManager& WinningStreak() { return *winningStreakManager; }
    Contrast::ContrastManager& Contrast() { return *contrastManager; }
    Region::RegionManager& Region() { return *regionManager; }
    Category::CategoryManager& Category() { return *categoryManager; }
    Upgrade::UpgradeManager& Upgrade() { return *upgradeManager; }

    // The moment of this start (after Initialize), else the last start's.
    const FrameworkTools::DateTime& StrategyTime() const { return strategyTime; }
    void SetStrategyTime(const FrameworkTools::DateTime& time);

    // Restores the last start's time, initialises the daily reward, moves the time to now
    // (which compares the calendar days) and initialises the upgrade manager.
    void Initialize();
    // After the version bookkeeping: the contrast groups, then the winning streak.
    void InitializeContrast();

private:
    DateChangedEvent onDateChanged;
    std::unique_ptr<DailyReward::DailyRewardManager> dailyRewardManager;
    std::unique_ptr<Rate::RateManager> rateManager;
    std::unique_ptr<Guide::GuideManager> guideManager;
    std::unique_ptr<Update::UpdateManager> updateManager;
    std::unique_ptr<Ads::AdsManager> adsManager;
    std::unique_ptr<WinningStreak::WinningStreakManager> winningStreakManager;
    std::unique_ptr<Contrast::ContrastManager> contrastManager;
    std::unique_ptr<Region::RegionManager> regionManager;
    std::unique_ptr<Category::CategoryManager> categoryManager;
    std::unique_ptr<Upgrade::UpgradeManager> upgradeManager;
    FrameworkTools::DateTime strategyTime;
};

}  // namespace Brindle::Strategy
