#pragma once
// Where an ad was asked for. The values are part of what analytics reports.
#include <cstdint>

namespace Brindle::Ads {

enum class InterRequestSource : std::int32_t { Win = 0, Failed = 1, AppPause = 2 };

enum class NativeRequestSource : std::int32_t { Win = 0, Failed = 1, Recovery = 2 };

enum class RewardRequestSource : std::int32_t {
    ChapterComplete = 0,
    LevelComplete = 1,
    FailedTryAgain = 2,
    FailedRecovery = 3,
    GameIcon = 4,
    FreeDiamonds = 5,
    DailyReward = 6,
    SkipLevel = 7,
    Category2ScoreLevelComplete = 8,
    Category2WinLevelComplete = 9,
    Category2WinFailedRecovery = 10,
    Category2WinFailedTryAgain = 11,
    Category2WinSkipLevel = 12,
};

}  // namespace Brindle::Ads
