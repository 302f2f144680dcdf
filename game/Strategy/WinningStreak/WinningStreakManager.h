#pragma once
// The winning streak's persisted state. Start-up initialises it; the version fix resets it.
// Counting wins and the gifts come with the winning streak itself.
#include <cstdint>
#include <vector>

namespace Brindle::Strategy::WinningStreak {

class WinningStreakManager {
public:
    WinningStreakManager() = default;
    WinningStreakManager(const WinningStreakManager&) = delete;
    WinningStreakManager& operator=(const WinningStreakManager&) = delete;

    // At the first start the group becomes the first one; then the display snapshot is refreshed.
    void Initialize();
    // Ends the streak: count 0, group index 0, the first group.
    void Fail();

    // [0, 2, 4, 6] for index 0, [6, 9, 12, 15] for any other.
    static std::vector<std::int32_t> GetInitGroup(std::int32_t index);

    std::int32_t UIWinningStreakCount() const { return uiWinningStreakCount; }
    const std::vector<std::int32_t>& UIGroup() const { return uiGroup; }
    void UpdateUIWinningStreakCount();
    void UpdateUIGroup();

private:
    std::int32_t uiWinningStreakCount = 0;
    std::vector<std::int32_t> uiGroup;
};

}  // namespace Brindle::Strategy::WinningStreak
