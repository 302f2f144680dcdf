// The winning streak's rules: groups, thresholds and gifts, and what a loss does.
#include "GameFixture.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"

namespace GameTesting {
namespace {

using Brindle::Strategy::WinningStreak::WinningStreakManager;
using Group = WinningStreakManager::Group;

// Drives the winning streak through wins, losses and relaunches on a booted game and checks the
// count, the current group of thresholds and the gift due. A group holds a start and three
// thresholds; reaching the last one pays and moves on to the next group. The manager keeps a live
// count beside a snapshot for the screens, which changes only when it is refreshed or the game
// starts.
class WinningStreakTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteContent({});
        Boot();
    }
    // Looked up on every call and never kept, so it still finds the current manager after a
    // relaunch.
    static WinningStreakManager& Streak() { return Brindle::SystemManager::Strategy()->WinningStreak(); }
};

TEST_F(WinningStreakTest, WinsMoveThroughTheGroupsAndPayAtEveryThreshold) {
    struct Step {
        int count;
        Group group;  // after the win
        int groupIndex;
        bool canCollect;
        int reward;  // the gift of this win, 0 when none
    };
    // At 6 the win pays the last gift of the first group, 70, and the group read afterwards is
    // already {6, 9, 12, 15}: each group starts at the last threshold of the one before.
    const Step steps[] = {
        {1, {0, 2, 4, 6}, 0, false, 0},       {2, {0, 2, 4, 6}, 0, true, 30},
        {3, {0, 2, 4, 6}, 0, false, 0},       {4, {0, 2, 4, 6}, 0, true, 50},
        {5, {0, 2, 4, 6}, 0, false, 0},       {6, {6, 9, 12, 15}, 1, true, 70},
        {7, {6, 9, 12, 15}, 1, false, 0},     {8, {6, 9, 12, 15}, 1, false, 0},
        {9, {6, 9, 12, 15}, 1, true, 120},    {10, {6, 9, 12, 15}, 1, false, 0},
        {11, {6, 9, 12, 15}, 1, false, 0},    {12, {6, 9, 12, 15}, 1, true, 150},
        {13, {6, 9, 12, 15}, 1, false, 0},    {14, {6, 9, 12, 15}, 1, false, 0},
        {15, {15, 20, 25, 30}, 2, true, 180},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.count);
        Streak().Win();
        EXPECT_EQ(Streak().WinningStreakCount(), s.count);
        EXPECT_EQ(Streak().WinningStreakGroup(), s.group);
        EXPECT_EQ(Streak().WinningStreakGroupIndex(), s.groupIndex);
        EXPECT_EQ(Streak().IsCanCollect(), s.canCollect);
        // With no gift due the reward is not checked, so this test sets no rule for its value
        // then.
        if (s.reward) {
            EXPECT_EQ(Streak().UIReward(), s.reward);
        }
    }
    // The "+5" groups: 20, 25, 30 pay 230, 280, 350, then 35, 40, 45 pay 400, 450, 520.
    const std::pair<int, int> later[] = {{20, 230}, {25, 280}, {30, 350}, {35, 400}, {40, 450}, {45, 520}};
    for (auto [count, gift] : later) {
        SCOPED_TRACE(count);
        while (Streak().WinningStreakCount() < count) Streak().Win();
        EXPECT_TRUE(Streak().IsCanCollect());
        EXPECT_EQ(Streak().UIReward(), gift);
    }
    // Group starts run 0, 6, 15, 30, 45, so the win at 45 that paid 520 has already opened the
    // group with index 4.
    EXPECT_EQ(Streak().WinningStreakGroup(), (Group{45, 50, 55, 60}));
    EXPECT_EQ(Streak().WinningStreakGroupIndex(), 4);
}

TEST_F(WinningStreakTest, ALossAtAnyCountStartsAgainFromTheFirstGroup) {
    // The counts cover a loss with no streak, one before and one on the first threshold, and
    // losses in the second group (6, 7) and the third (15, 21).
    for (int wins : {0, 1, 2, 6, 7, 15, 21}) {
        SCOPED_TRACE(wins);
        for (int i = 0; i < wins; ++i) Streak().Win();
        Streak().Fail();
        EXPECT_EQ(Streak().WinningStreakCount(), 0);
        EXPECT_EQ(Streak().WinningStreakGroupIndex(), 0);
        EXPECT_EQ(Streak().WinningStreakGroup(), (Group{0, 2, 4, 6}));
        EXPECT_FALSE(Streak().IsCanCollect());
        // The first threshold pays its first-group gift again.
        Streak().Win();
        Streak().Win();
        EXPECT_TRUE(Streak().IsCanCollect());
        EXPECT_EQ(Streak().UIReward(), 30);
        // Drops the two wins just made, so the next pass starts from zero again.
        Streak().Fail();
    }
}

TEST_F(WinningStreakTest, TheSnapshotKeepsThePreviousScreensStateUntilRefreshed) {
    Streak().Win();
    Streak().Win();
    // The live count is 2 by now, but the snapshot still holds the 0 from start-up.
    EXPECT_FALSE(Streak().HasUIWinningStreak());
    EXPECT_EQ(Streak().UIWinningStreakCount(), 0);
    // Count and group are refreshed by separate calls, so a screen that needs both has to make
    // both.
    Streak().UpdateUIWinningStreakCount();
    Streak().UpdateUIGroup();
    EXPECT_TRUE(Streak().HasUIWinningStreak());
    EXPECT_EQ(Streak().UIWinningStreakCount(), 2);
    // The start of a run shows what the record holds.
    Relaunch();
    // No refresh call follows the relaunch, so the 2 comes from the stored record.
    EXPECT_EQ(Streak().UIWinningStreakCount(), 2);
    EXPECT_EQ(Streak().UIGroup(), (Group{0, 2, 4, 6}));
}

TEST_F(WinningStreakTest, AStoredGroupThatIsNoGroupReadsAsTheFirst) {
    for (const auto& stored : {Group{}, Group{3, 1, 2, 0}, Group{0, 2, 4}}) {
        // Written straight into the user record, past the manager, so the fallback has to happen
        // on reading. The three values are an empty group, one out of order and one given only
        // three numbers.
        User().WinningStreak().SetWinningStreakGroup(stored);
        EXPECT_EQ(Streak().WinningStreakGroup(), (Group{0, 2, 4, 6}));
    }
}

}  // namespace
}  // namespace GameTesting
