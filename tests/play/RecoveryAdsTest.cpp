// The recovery offer under full-screen ads, with the house provider: a video asked for on the
// offer or an interstitial over it holds the eight seconds, and the interstitial of a lost
// attempt waits until the offer is declined.
#include <string>

#include "ResultFixture.h"
#include "engine/platform/Ads.h"
#include "game/Ads/AdsController.h"
#include "game/UI/Ads/AdsPresenter.h"
#include "game/UI/Ads/HouseAdCard.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Result::RecoveryViewController;

// Plays real levels to a loss with a streak at stake, then opens house ad cards over the recovery
// offer and compares its countdown before, during and after each card. The settings make rewarded
// videos and interstitials fill at once and the other ad kinds not at all, so what appears depends
// on the game's flow and not on loading. Each test begins with OpenOffer, then taps through the
// driver and reads the countdown through the offer's timer. Those reads must follow the card's
// opening, because the time at that moment is the value the later checks compare with.
class RecoveryAdsTest : public ResultTest {
protected:
    // Videos that play ten seconds, longer than the offer, and interstitials, at once.
    void ConfigureAds() override {
        // The object stays open here: each ad kind appends its fill and latency keys, and the
        // closing brace is added only when the text is loaded.
        std::string json = R"({"ads": "house", "adsRewardedVideoSeconds": 10)";
        for (int k = 0; k < Engine::kAdKindCount; ++k) {
            const auto kind = static_cast<Engine::AdKind>(k);
            const bool fills = kind == Engine::AdKind::RewardedVideo || kind == Engine::AdKind::Interstitial;
            const std::string name = Engine::ToString(kind);
            json += ", \"ads" + name + "Fill\": " + (fills ? "1" : "0");
            json += ", \"ads" + name + "Latency\": 0";
        }
        ASSERT_TRUE(Engine::Settings::LoadText(json + "}"));
    }
    void TearDown() override {
        // The fixture's own teardown runs first, while the ads and settings it ran with still
        // stand. Both are static state, so they are reset afterwards or the next test in the
        // process would start with them.
        ResultTest::TearDown();
        Engine::Ads::Reset();
        Engine::Settings::Clear();
    }

    static Brindle::Ads::AdsController& Ads() { return *Brindle::SystemManager::Ads(); }
    // Null both when no presenter is live and when it shows no card. A test therefore looks the
    // card up again after each step that may open one.
    static Brindle::UI::Ads::HouseAdCard* Card() {
        auto* presenter = Brindle::UI::Ads::AdsPresenter::Live();
        return presenter ? presenter->Current() : nullptr;
    }

    // A new level lost on its second question with a streak of 3 to save; both ads are loaded.
    RecoveryViewController* OpenOffer() {
        // Waiting for both ads gives the later checks for no card their meaning: an interstitial
        // could have come. ASSERT cannot be used in a function that returns a value, so failures
        // reach the tests as null.
        EXPECT_TRUE(driver_->RunUntil([] { return Ads().IsRewardVideoLoaded() && Ads().IsInterstitialLoaded(); }, 5));
        SetStreak(3);
        if (!Lose(5, 1, ViewType::Recovery)) return nullptr;
        return Top<RecoveryViewController>();
    }
};

TEST_F(RecoveryAdsTest, AVideoLongerThanTheOfferStillContinuesTheLevel) {
    auto* recovery = OpenOffer();
    ASSERT_NE(recovery, nullptr);
    ASSERT_TRUE(recovery->IsRewardLoaded());
    // No interstitial comes over the offer, however long it stands.
    Seconds(0.5);
    EXPECT_EQ(Card(), nullptr);
    auto* timer = recovery->GetTimer();
    // At most seconds 7 of the 8 are left at the tap, so a ten-second video would outlast the
    // offer if the countdown ran on.
    ASSERT_TRUE(driver_->RunUntil([timer] { return timer->Time() <= 7.0f; }, 3));
    auto* button = recovery->RecoveryButton()->Find("Button");
    ASSERT_TRUE(driver_->Tap(button));
    auto* card = Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Kind(), Engine::AdKind::RewardedVideo);
    const float held = timer->Time();
    EXPECT_GT(held, 6.5f);
    // Eleven seconds leave one to spare over the video's ten. Earning the reward does not end the
    // hold: the offer stays on top and its time unchanged until the card is closed.
    ASSERT_TRUE(driver_->RunUntil([card] { return card->IsRewardEarned(); }, 11));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(timer->Time(), held);
    EXPECT_EQ(TopView(), ViewType::Recovery);
    ASSERT_TRUE(driver_->Tap(card->CloseButton()));
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Game && Screen()->IsInteractable(); }, 3));
    // The level goes on at index 1, the question it was lost on, and the streak of 3 is kept.
    EXPECT_EQ(Game().CurrentQuestionIndex(), 1);
    EXPECT_EQ(Streak().WinningStreakCount(), 3);
    // The level goes on without an interstitial.
    Seconds(1);
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(RecoveryAdsTest, AVideoClosedEarlyLetsTheCountdownRunOnFromWhereItStood) {
    auto* recovery = OpenOffer();
    ASSERT_NE(recovery, nullptr);
    auto* timer = recovery->GetTimer();
    auto* button = recovery->RecoveryButton()->Find("Button");
    ASSERT_TRUE(driver_->RunUntil([button] { return Engine::TestDriver::CanTap(button); }, 2));
    ASSERT_TRUE(driver_->Tap(button));
    auto* card = Card();
    ASSERT_NE(card, nullptr);
    const float held = timer->Time();
    Seconds(3);
    EXPECT_FLOAT_EQ(timer->Time(), held);
    ASSERT_TRUE(driver_->Tap(card->CloseButton()));
    Seconds(1);
    EXPECT_EQ(TopView(), ViewType::Recovery);
    EXPECT_LT(timer->Time(), held);
    // One second has passed since closing, with half a second of slack. Had the 3 seconds of video
    // counted too, the time would be about held - 4 and fail here.
    EXPECT_GT(timer->Time(), held - 1.5f);
}

TEST_F(RecoveryAdsTest, AnInterstitialOverTheOfferHoldsTheCountdown) {
    auto* recovery = OpenOffer();
    ASSERT_NE(recovery, nullptr);
    auto* timer = recovery->GetTimer();
    Seconds(1);
    // Asked for directly, since play itself brings no interstitial over the offer.
    ASSERT_TRUE(Ads().ShowInterstitial(Brindle::Ads::InterRequestSource::Win));
    auto* card = Card();
    ASSERT_NE(card, nullptr);
    Frames(1);
    const float held = timer->Time();
    ASSERT_TRUE(driver_->RunUntil([card] { return Engine::TestDriver::CanTap(card->CloseButton()); }, 5));
    EXPECT_FLOAT_EQ(timer->Time(), held);
    ASSERT_TRUE(driver_->Tap(card->CloseButton()));
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Recovery);
    EXPECT_LT(timer->Time(), held);
}

TEST_F(RecoveryAdsTest, TheInterstitialOfALostAttemptWaitsUntilTheOfferIsDeclined) {
    auto* recovery = OpenOffer();
    ASSERT_NE(recovery, nullptr);
    Seconds(1);
    EXPECT_EQ(Card(), nullptr);
    ASSERT_TRUE(driver_->RunUntil([recovery] { return Engine::TestDriver::CanTap(recovery->NoButton()); }, 3));
    ASSERT_TRUE(driver_->Tap(recovery->NoButton()));
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Failed; }, 2));
    // The card must already be there when the failure screen becomes the top view; no further time
    // is allowed for it.
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->Kind(), Engine::AdKind::Interstitial);
}

}  // namespace
}  // namespace PlayTesting
