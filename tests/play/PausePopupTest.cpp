// The pause popup over a level: continue, the music and sound switches, leaving for home;
// and that a level that has ended opens no pause in the way of its result screen.
#include "ResultFixture.h"
#include "game/Audio/AudioController.h"
#include "game/UI/Settings/PauseViewController.h"
#include "game/UI/Settings/PauseViewTemplate.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Settings::PauseViewController;
using Brindle::UI::Settings::PauseViewTemplate;

// Helpers for reaching the popup and its buttons. A test opens the popup once per level through
// OpenPause, checks the result for null, and passes it to TapInPause, which reads it without a
// check.
class PausePopupTest : public ResultTest {
protected:
    PauseViewController* OpenPause() {
        if (!TapPart(GameTemplates::kPauseButtonPath)) return nullptr;
        PauseViewController* pause = nullptr;
        // The popup is on top before it accepts touches, so the wait asks for both; a tap sent as
        // soon as it appeared could be lost.
        driver_->RunUntil([&] {
            pause = Top<PauseViewController>();
            return pause && pause->InteractableElement() && pause->InteractableElement()->Interactable();
        }, 2);
        return pause;
    }
    bool TapInPause(PauseViewController* pause, const char* path) { return driver_->Tap(pause->gameObject()->Find(path)); }
};

TEST_F(PausePopupTest, ContinueByButtonCloseOrBackResumesTheCountdownWhereItStood) {
    for (const char* how : {"Resume", "Close", "Back"}) {
        SCOPED_TRACE(how);
        // The three ways out run in one launch, so the views of the round before are cleared away
        // first.
        ClearViews();
        auto* view = Play(2);
        ASSERT_NE(view, nullptr);
        Seconds(2);
        auto* pause = OpenPause();
        ASSERT_NE(pause, nullptr);
        const float left = view->GetTimer()->Time();
        Seconds(3);
        // Compared exactly rather than within a tolerance: in three seconds of pause the countdown
        // must not move at all.
        EXPECT_FLOAT_EQ(view->GetTimer()->Time(), left);
        const std::string way = how;
        if (way == "Back") {
            driver_->Back();
        } else {
            ASSERT_TRUE(TapInPause(pause, way == "Resume" ? PauseViewTemplate::kResumePath : "Card/Close"));
        }
        ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Game; }, 1));
        Seconds(0.5);
        EXPECT_TRUE(view->GetTimer()->IsStart());
        EXPECT_LT(view->GetTimer()->Time(), left);
        // Rules out a countdown that catches up on the pause. The three paused seconds would put
        // it below left - 1, while closing the popup and the half second after it stay within that
        // second.
        EXPECT_GT(view->GetTimer()->Time(), left - 1);
    }
}

TEST_F(PausePopupTest, TheSwitchesFlipMusicAndSoundAndShowWhatIsOff) {
    ASSERT_NE(Play(2), nullptr);
    auto* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    auto& audio = *Brindle::SystemManager::Audio();
    ASSERT_TRUE(audio.MusicEnable());
    ASSERT_TRUE(audio.SoundEnable());
    EXPECT_FALSE(pause->MusicButton()->ImageDisable()->activeSelf());
    EXPECT_FALSE(pause->SoundButton()->ImageDisable()->activeSelf());
    ASSERT_TRUE(TapInPause(pause, PauseViewTemplate::kMusicPath));
    EXPECT_FALSE(audio.MusicEnable());
    EXPECT_TRUE(audio.SoundEnable());
    EXPECT_TRUE(pause->MusicButton()->ImageDisable()->activeSelf());
    ASSERT_TRUE(TapInPause(pause, PauseViewTemplate::kSoundPath));
    EXPECT_FALSE(audio.SoundEnable());
    EXPECT_TRUE(pause->SoundButton()->ImageDisable()->activeSelf());
    // Switched elsewhere: the overlay follows.
    audio.SetMusicEnable(true);
    // No frame runs between the switch and this check, so the overlay has to change within the
    // call itself.
    EXPECT_FALSE(pause->MusicButton()->ImageDisable()->activeSelf());
    // The switches are kept: a popup opened after a relaunch shows them as left.
    Relaunch();
    CompleteGameLessons();
    ASSERT_NE(Play(2), nullptr);
    // The relaunch ended the run that the old pointer belonged to, so the popup is fetched again.
    // The audio reference from before is not used past that point either.
    pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->MusicButton()->ImageDisable()->activeSelf());
    EXPECT_TRUE(pause->SoundButton()->ImageDisable()->activeSelf());
}

TEST_F(PausePopupTest, HomeLeavesTheLevelWithoutCountingAFailure) {
    SetStreak(3);
    ASSERT_NE(Play(2), nullptr);
    ASSERT_TRUE(TapOption(RightOption()));
    // Answering moves on through a transition that blocks input, so the pause button is tapped
    // only once the second question takes touches.
    ASSERT_TRUE(driver_->RunUntil([] { return Game().CurrentQuestionIndex() == 1 && Screen()->IsInteractable(); }, 3));
    auto* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(TapInPause(pause, PauseViewTemplate::kHomePath));
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Home; }, 2));
    Seconds(1);
    // Home must be the only view left: the level and the popup are closed, not kept underneath it.
    EXPECT_EQ(Brindle::SystemManager::UI()->View().ViewCount(), 1u);
    EXPECT_EQ(Data().UnlockLevelFailCount(), 0);
    EXPECT_EQ(Player().GetTotalLevelFailCount(), 0);
    EXPECT_EQ(Data().UnlockLevel(), 2);
    EXPECT_EQ(Streak().WinningStreakCount(), 3);
}

// Between the end of a level and its result screen neither the pause button nor Back opens
// the pause popup.
TEST_F(PausePopupTest, AnEndedLevelOpensNoPause) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        SetStreak(0);
        ClearViews();
        // A win needs the right answer to the level's last question, so that round starts at index
        // 2. A loss takes a single wrong answer, so it can start at 0.
        ASSERT_NE(Play(2, win ? 2 : 0), nullptr);
        ASSERT_TRUE(TapOption(win ? RightOption() : WrongOption()));
        // Back is pressed inside the gap between the answer and the result screen. The wait
        // further down confirms that the result was still to come.
        Seconds(0.3);
        driver_->Back();
        Frames(2);
        EXPECT_EQ(TopView(), ViewType::Game);
        ASSERT_TRUE(driver_->RunUntil([] { return TopView() != ViewType::Game; }, 2));
        EXPECT_EQ(TopView(), win ? ViewType::Win : ViewType::Failed);
    }
}

}  // namespace
}  // namespace PlayTesting
