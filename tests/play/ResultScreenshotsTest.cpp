// Pictures of the result screens, the pause popup and the all-complete screen, written to
// BRINDLE_SCREENSHOT_DIR (docs/ takes them from there).
#include "ResultFixture.h"
#include "game/UI/Result/RecoveryViewController.h"

namespace PlayTesting {
namespace {

TEST_F(ResultTest, Screenshots) {
    const auto dir = ShotDir();
    auto* win = Win(0);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(Finish(win));
    EXPECT_TRUE(driver_->Screenshot((dir / "win.png").string()));

    // A picture question in the review.
    int level = 0, question = 0;
    ASSERT_TRUE(FindQuestion([](const Brindle::Core::Question& q) { return !q.info.image.empty(); }, level, question));
    win = Win(level);
    ASSERT_TRUE(Finish(win));
    win->ScrollPanel()->ScrollToPage(question, false);
    Seconds(0.5);
    EXPECT_TRUE(driver_->Screenshot((dir / "win-review-picture.png").string()));

    // The fourth level of a chapter: its gift box has opened.
    win = Win(3);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(driver_->RunUntil([win] { return win->GiftGem() != nullptr; }, 5));
    Seconds(2.3);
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
    Seconds(2.3);
    EXPECT_TRUE(driver_->Screenshot((dir / "win-streak-gift.png").string()));
    ASSERT_TRUE(Finish(win));

    // A streak of three at stake: the offer to continue, then the failure screen.
    SetStreak(3);
    ASSERT_TRUE(Lose(8, 1, ViewType::Recovery));
    Seconds(2.6);
    EXPECT_TRUE(driver_->Screenshot((dir / "recovery.png").string()));
    auto* recovery = Top<Brindle::UI::Result::RecoveryViewController>();
    ASSERT_NE(recovery, nullptr);
    ASSERT_TRUE(driver_->Tap(recovery->NoButton()));
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Failed; }, 2));
    Seconds(3);
    EXPECT_TRUE(driver_->Screenshot((dir / "failure.png").string()));

    ClearViews();
    auto* view = Play(9);
    ASSERT_NE(view, nullptr);
    Seconds(1);
    ASSERT_TRUE(TapPart(GameTemplates::kPauseButtonPath));
    Seconds(0.6);
    EXPECT_TRUE(driver_->Screenshot((dir / "pause.png").string()));

    const int last = Brindle::SystemManager::Localization()->GetLevelCount(TagType::Normal) - 1;
    win = Win(last);
    ASSERT_TRUE(Finish(win));
    ASSERT_TRUE(driver_->Tap(win->LevelButton()));
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::AllComplete; }, 2));
    Seconds(1);
    EXPECT_TRUE(driver_->Screenshot((dir / "all-complete.png").string()));
}

}  // namespace
}  // namespace PlayTesting
