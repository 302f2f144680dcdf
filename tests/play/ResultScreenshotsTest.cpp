// Pictures of the result screens, the pause popup and the all-complete screen, written to
// BRINDLE_SCREENSHOT_DIR (docs/ takes them from there).
#include "ResultFixture.h"

namespace PlayTesting {
namespace {

TEST_F(ResultTest, Screenshots) {
    const auto dir = ShotDir();
    auto* win = Win(0);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(Finish(win));
    EXPECT_TRUE(driver_->Screenshot((dir / "win.png").string()));

    // The fourth level of a chapter: its gift box has opened.
    win = Win(3);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(driver_->RunUntil([win] { return win->GiftGem() != nullptr; }, 5));
    Seconds(1.9);
    EXPECT_TRUE(driver_->Screenshot((dir / "win-chapter-gift.png").string()));
    ASSERT_TRUE(Finish(win));

    // A streak of one before: the second win reaches the first threshold.
    Streak().Fail();
    Streak().Win();
    Streak().UpdateUIWinningStreakCount();
    Streak().UpdateUIGroup();
    win = Win(5);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(driver_->RunUntil([win] { return win->GiftGem() != nullptr; }, 6));
    Seconds(1.9);
    EXPECT_TRUE(driver_->Screenshot((dir / "win-streak-gift.png").string()));
    ASSERT_TRUE(Finish(win));
    EXPECT_TRUE(driver_->Screenshot((dir / "win-streak-after.png").string()));
}

}  // namespace
}  // namespace PlayTesting
