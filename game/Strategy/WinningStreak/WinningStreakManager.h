#pragma once
// The winning streak: new levels won in a row. Three thresholds of the current group pay a
// gift when the streak reaches them; after the group's last threshold the next, higher group
// follows. A new level lost without recovering starts again from the first group.
//
// The result screens draw the streak from a display snapshot (count, group, last gift) that
// they refresh only after their widgets were built, so the widgets animate from what the
// previous result screen showed to the present state.
#include <cstdint>
#include <vector>

namespace Brindle::Strategy::WinningStreak {

class WinningStreakManager {
public:
    using Group = std::vector<std::int32_t>;

    WinningStreakManager() = default;
    WinningStreakManager(const WinningStreakManager&) = delete;
    WinningStreakManager& operator=(const WinningStreakManager&) = delete;

    // At the first start the group becomes the first one; then the display snapshot is refreshed.
    void Initialize();
    // A new level was won: the count goes up; a threshold reached sets UIReward; the last
    // threshold of the group moves on to the next group.
    void Win();
    // Ends the streak: count 0, group index 0, the first group.
    void Fail();

    // The count stands on a threshold of the current group (the first group's 0 never counts).
    bool IsCanCollect() const;
    std::int32_t WinningStreakCount() const;
    std::int32_t WinningStreakGroupIndex() const;
    // The record's group; the first group when the record holds none that can be used.
    Group WinningStreakGroup() const;

    // [0, 2, 4, 6] for index 0, [6, 9, 12, 15] for any other.
    static Group GetInitGroup(std::int32_t index);
    // The second group after the first, then [g3, g3 + 5, g3 + 10, g3 + 15].
    static Group GetNextGroup(const Group& group);
    // The gift for reaching `count` while `groupIndex` groups were completed.
    static std::int32_t CalculateRewardCount(std::int32_t count, std::int32_t groupIndex);

    // The display snapshot.
    bool HasUIWinningStreak() const { return uiWinningStreakCount != 0; }
    std::int32_t UIWinningStreakCount() const { return uiWinningStreakCount; }
    const Group& UIGroup() const { return uiGroup; }
    // The gift of the last threshold reached.
    std::int32_t UIReward() const { return uiReward; }
    void UpdateUIWinningStreakCount();
    void UpdateUIGroup();

private:
    std::int32_t uiWinningStreakCount = 0;
    Group uiGroup;
    std::int32_t uiReward = 0;
};

}  // namespace Brindle::Strategy::WinningStreak
