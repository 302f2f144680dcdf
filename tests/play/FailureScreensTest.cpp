// After a lost attempt: which screen comes first, the recovery offer (gems, the countdown
// and what covers it, running out) and the failure screen's buttons.
#include "ResultFixture.h"
#include "game/UI/Result/FailedViewController.h"
#include "game/UI/Result/RecoveryViewController.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Result::AdStandIn;
using Brindle::UI::Result::FailedViewController;
using Brindle::UI::Result::RecoveryViewController;
using Brindle::UI::Result::SetAdStandIn;

class FailureScreensTest : public ResultTest {};

TEST_F(FailureScreensTest, TheLostQuestionAndTheStreakDecideWhichScreenComesFirst) {
    struct Case {
        const char* name;
        int question;
        bool replay;
        int streak;
        ViewType first;
        // Read while the first screen is still open, so a 3 under Recovery means the streak is at
        // stake but not yet lost.
        int streakAfter;
    };
    // The failure screen comes first on question 0 when there is nothing to save. A replay does
    // not risk the streak, so its 3 brings no offer there, while the same 3 on a new level does.
    // The cases with a later question get the offer even without a streak.
    const Case cases[] = {
        {"first question of a replay", 0, true, 3, ViewType::Failed, 3},
        {"first question of a new level, no streak", 0, false, 0, ViewType::Failed, 0},
        {"first question of a new level, a streak to save", 0, false, 3, ViewType::Recovery, 3},
        {"a later question of a new level", 1, false, 0, ViewType::Recovery, 0},
        {"a later question of a replay", 2, true, 3, ViewType::Recovery, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStreak(c.streak);
        // Read anew in each round, since the loop does not reset it and each loss adds one,
        // replays included.
        const int failures = Data().UnlockLevelFailCount();
        ASSERT_TRUE(Lose(4, c.question, c.first, c.replay));
        EXPECT_EQ(Streak().WinningStreakCount(), c.streakAfter);
        EXPECT_EQ(Data().UnlockLevelFailCount(), failures + 1);
        if (c.first == ViewType::Recovery) {
            auto* recovery = Top<RecoveryViewController>();
            ASSERT_NE(recovery, nullptr);
            auto* message = recovery->StreakMessage();
            // The message is about the streak, which a replay cannot cost, so it is hidden there.
            EXPECT_EQ(message->gameObject()->activeSelf(), !c.replay);
            if (!c.replay) {
                // The message also shows without a streak, but under the second key.
                EXPECT_EQ(message->Key(), c.streak ? "Winning streak_Resurrection" : "Winning streak_Resurrection_2");
            }
        }
    }
}

TEST_F(FailureScreensTest, RecoveryForGemsNeedsTheWholePrice) {
    struct Case {
        int gems;
        bool recovered;
    };
    // The price is 80: one gem short, exactly enough, and more than enough, where 300 - 80 leaves
    // 220.
    for (const Case c : {Case{79, false}, Case{80, true}, Case{300, true}}) {
        SCOPED_TRACE(c.gems);
        SetStreak(3);
        ASSERT_TRUE(Lose(6, 1, ViewType::Recovery));
        auto* recovery = Top<RecoveryViewController>();
        ASSERT_NE(recovery, nullptr);
        // No video ready: the gem button is the way offered.
        EXPECT_FALSE(recovery->RecoveryButton()->activeInHierarchy());
        // Set after the offer has opened, so the tap must go by the balance of that moment and not
        // by the one at opening.
        Player().SetGemBalance(c.gems);
        const float left = recovery->GetTimer()->Time();
        auto* button = recovery->GemRecoveryButton()->Find("Button");
        ASSERT_TRUE(driver_->RunUntil([button] { return Engine::TestDriver::CanTap(button); }, 2));
        ASSERT_TRUE(driver_->Tap(button));
        if (c.recovered) {
            EXPECT_EQ(Player().GemBalance(), c.gems - 80);
            // The && matters: Screen() is used only once the game is the top view.
            ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Game && Screen()->IsInteractable(); }, 3));
            // Play goes on at the lost question, index 1, with the one right answer before it
            // still counted.
            EXPECT_EQ(Game().CurrentQuestionIndex(), 1);
            EXPECT_EQ(Game().CorrectCount(), 1);
            EXPECT_EQ(Streak().WinningStreakCount(), 3);
        } else {
            Seconds(1);
            EXPECT_EQ(Player().GemBalance(), c.gems);
            EXPECT_EQ(TopView(), ViewType::Recovery);
            // A refused tap neither closes the offer nor stops its clock, and the button can be
            // tapped again.
            EXPECT_LT(recovery->GetTimer()->Time(), left);
            EXPECT_TRUE(driver_->CanTap(button));
        }
    }
}

TEST_F(FailureScreensTest, TheCountdownTicksWaitsUnderACoverAndRunsOutIntoTheFailureScreen) {
    struct Case {
        const char* name;
        bool replay;
        int streakAfter;
    };
    // Both rounds start with a streak of 3; running out takes it on a new level and leaves it on a
    // replay.
    for (const Case c : {Case{"new level", false, 0}, Case{"replay", true, 3}}) {
        SCOPED_TRACE(c.name);
        SetStreak(3);
        ASSERT_TRUE(Lose(5, 1, ViewType::Recovery, c.replay));
        auto* recovery = Top<RecoveryViewController>();
        ASSERT_NE(recovery, nullptr);
        auto* timer = recovery->GetTimer();
        EXPECT_FLOAT_EQ(timer->TotalTime(), 8);
        ClearPlayed();
        Seconds(1.5);
        // A popup over the offer holds its countdown until it closes.
        auto& views = Brindle::SystemManager::UI()->View();
        views.EnterView(ViewType::Pause, false);
        // One frame runs before the time is read, so that the cover has taken effect.
        Frames(1);
        const float held = timer->Time();
        // About 6.5 of the 8 seconds are left here. Without the hold, four more would bring the
        // clock down to about 2.5, far from the held value.
        Seconds(4);
        EXPECT_FLOAT_EQ(timer->Time(), held);
        EXPECT_EQ(TopView(), ViewType::Pause);
        ASSERT_TRUE(views.TryQuitView(false));
        Seconds(1);
        EXPECT_LT(timer->Time(), held);
        // After the uncovered second about 5.5 are left, so a limit of 10 is enough for the offer
        // to run out by itself.
        ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Failed; }, 10));
        // 7 and 6 stand still; 5 down to 0 tick.
        EXPECT_EQ(Played("Countdown"), 6);
        EXPECT_EQ(Streak().WinningStreakCount(), c.streakAfter);
    }
}

TEST_F(FailureScreensTest, TheFailureScreenCountsTheLostStreakDown) {
    SetStreak(3);
    ASSERT_TRUE(Lose(5, 1, ViewType::Recovery));
    auto* recovery = Top<RecoveryViewController>();
    ASSERT_TRUE(driver_->RunUntil([recovery] { return Engine::TestDriver::CanTap(recovery->NoButton()); }, 3));
    ASSERT_TRUE(driver_->Tap(recovery->NoButton()));
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Failed; }, 2));
    auto* failed = Top<FailedViewController>();
    ASSERT_NE(failed, nullptr);
    // Read as soon as the screen is there: the label starts from the lost count and falls to 0 in
    // the time that follows.
    EXPECT_EQ(failed->StreakText()->ShownCount(), 3);
    ASSERT_TRUE(driver_->RunUntil([failed] { return Engine::TestDriver::CanTap(failed->NoButton()); }, 5));
    Seconds(1);
    EXPECT_EQ(failed->StreakText()->ShownCount(), 0);
    // The countdown must also clean up after itself, with no rising label left once 0 is reached.
    EXPECT_TRUE(failed->StreakText()->RisingLabels().empty());
    EXPECT_EQ(Streak().WinningStreakCount(), 0);
    EXPECT_NEAR(failed->StreakProgress()->FillAmount(), 0, 1e-4);
    // Back does nothing here.
    driver_->Back();
    Frames(2);
    EXPECT_EQ(TopView(), ViewType::Failed);
}

TEST_F(FailureScreensTest, TheFailureScreensButtons) {
    struct Case {
        const char* name;
        bool videoReady;
        int failuresBefore;  // of the newest level, before this one
        const char* tap;     // TryAgain, Home, TryAgainVideo, SkipVideo
        bool tryAgainVideoShown;
        bool skipShown;
        ViewType next;
        // Gems the tapped button adds to the balance, apart from gifts a win screen still holds
        // back.
        int paid;
    };
    const Case cases[] = {
        {"try again", false, 0, "TryAgain", false, false, ViewType::Game, 0},
        {"home", false, 0, "Home", false, false, ViewType::Home, 0},
        {"no video: no video buttons even after many failures", false, 5, "TryAgain", false, false, ViewType::Game, 0},
        {"try again with a video", true, 0, "TryAgainVideo", true, false, ViewType::Game, 60},
        {"skip with a video once failed often", true, 2, "SkipVideo", false, true, ViewType::Win, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAdStandIn(AdStandIn{.ready = [ready = c.videoReady] { return ready; },
                               .show = [](Brindle::Ads::RewardRequestSource, std::function<void(bool)> done) { done(true); }});
        SetStreak(0);
        // Set before the loss, which then adds one: a case that starts with 2 reaches the failure
        // screen with 3.
        Data().SetUnlockLevelFailCount(c.failuresBefore);
        const int unlocked = 3;
        ASSERT_TRUE(Lose(unlocked, 0, ViewType::Failed));
        auto* failed = Top<FailedViewController>();
        ASSERT_NE(failed, nullptr);
        ASSERT_TRUE(driver_->RunUntil([failed] { return Engine::TestDriver::CanTap(failed->NoButton()); }, 5));
        // The skip is due from the third failure on: 2 + 1 > 2. It depends on the count alone, so
        // with 5 earlier failures and no video it is true although no skip button can be tapped.
        EXPECT_EQ(failed->IsSkip(), c.failuresBefore + 1 > 2);
        EXPECT_EQ(Engine::TestDriver::CanTap(failed->TryAgainRewardButton()), c.tryAgainVideoShown);
        EXPECT_EQ(Engine::TestDriver::CanTap(failed->SkipRewardButton()), c.skipShown);
        EXPECT_TRUE(Engine::TestDriver::CanTap(failed->TryAgainButton()));
        const int before = Player().GemBalance();
        const std::string tap = c.tap;
        auto* button = tap == "TryAgain"        ? failed->TryAgainButton()
                       : tap == "Home"          ? failed->NoButton()
                       : tap == "TryAgainVideo" ? failed->TryAgainRewardButton()
                                                : failed->SkipRewardButton();
        ASSERT_TRUE(driver_->Tap(button));
        ASSERT_TRUE(driver_->RunUntil([&] { return TopView() == c.next; }, 3));
        // (A skip opens the win screen, whose gifts wait in the cache until they fly.)
        ASSERT_TRUE(driver_->RunUntil(
            [] {
                // Gems on their way wait in the cache, so the balance is compared only when they
                // have landed. The win screen keeps its own gifts there until they fly, so the
                // cache settles at what it owes, and at 0 on other screens.
                auto* win = Top<WinViewController>();
                return Player().GemCache() == (win ? win->Owed() : 0);
            },
            3));
        // The retry with a video pays 60. The skip adds nothing yet, because its gifts are still
        // in the cache.
        EXPECT_EQ(Player().GemBalance(), before + c.paid);
        if (c.next == ViewType::Game) {
            EXPECT_EQ(Game().CurrentLevelIndex(), unlocked);
            EXPECT_EQ(Game().CurrentQuestionIndex(), 0);
        }
        // A skip passes the level.
        EXPECT_EQ(Data().UnlockLevel(), c.next == ViewType::Win ? unlocked + 1 : unlocked);
        SetAdStandIn({});
    }
}

// Try Again and Home keep their places whether a video is offered or not.
TEST_F(FailureScreensTest, TheButtonsKeepTheirPlacesWithOrWithoutAVideo) {
    // Entry 0 is the round with a video and entry 1 the one without, in the order of the loop
    // below.
    std::vector<Engine::Vec2> tryAgain, home;
    for (bool video : {true, false}) {
        SCOPED_TRACE(video);
        // No show is given, as the video is only offered here and its button is not tapped.
        SetAdStandIn(AdStandIn{.ready = [video] { return video; }});
        SetStreak(0);
        ASSERT_TRUE(Lose(3, 0, ViewType::Failed));
        auto* failed = Top<FailedViewController>();
        ASSERT_NE(failed, nullptr);
        ASSERT_TRUE(driver_->RunUntil([failed] { return Engine::TestDriver::CanTap(failed->NoButton()); }, 5));
        // Gives the layout time to settle, so that the positions are read at rest.
        Seconds(0.5);
        EXPECT_EQ(Engine::TestDriver::CanTap(failed->TryAgainRewardButton()), video);
        tryAgain.push_back(failed->TryAgainButton()->transform().position());
        home.push_back(failed->NoButton()->transform().position());
        SetAdStandIn({});
    }
    EXPECT_NEAR(tryAgain[0].y, tryAgain[1].y, 0.5f);
    EXPECT_NEAR(home[0].y, home[1].y, 0.5f);
}

// "Your winning streak is over" only where a streak was lost; without one, a call to start one.
TEST_F(FailureScreensTest, TheStreakLineSaysTheStreakIsOverOnlyWhenOneWasLost) {
    struct Case {
        const char* name;
        int streak;
        const char* key;
    };
    for (const Case& c : {Case{"no streak", 0, FailedViewController::kNoStreakKey},
                          Case{"a streak of 3 lost", 3, FailedViewController::kStreakLostKey}}) {
        SCOPED_TRACE(c.name);
        SetStreak(c.streak);
        ASSERT_TRUE(Lose(5, 1, ViewType::Recovery));
        auto* recovery = Top<RecoveryViewController>();
        ASSERT_TRUE(driver_->RunUntil([recovery] { return Engine::TestDriver::CanTap(recovery->NoButton()); }, 3));
        ASSERT_TRUE(driver_->Tap(recovery->NoButton()));
        ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Failed; }, 2));
        auto* failed = Top<FailedViewController>();
        ASSERT_TRUE(driver_->RunUntil([failed] { return Engine::TestDriver::CanTap(failed->NoButton()); }, 5));
        // The line is read only after the lost streak has had time to count down to 0.
        Seconds(1.5);
        EXPECT_EQ(failed->StreakText()->Key(), c.key);
        // Two truth values are compared, and they must differ: after a streak of 3 the line is the
        // lost one (true) and "no streak" is false; without a streak it is the other way round.
        EXPECT_NE(failed->StreakText()->Key() == FailedViewController::kStreakLostKey, c.streak == 0);
    }
}

}  // namespace
}  // namespace PlayTesting
