// The free-gems popup, reached by tapping the gem counter on the home screen: a video
// watched to the end pays 50 gems once, through the gem flight; a video closed early pays
// nothing; without a video the counter only says that one is loading.
#include <ostream>
#include <string>

#include "NavigationFixture.h"
#include "game/Ads/AdsController.h"
#include "game/Player/GemSpawner.h"
#include "game/UI/Ads/AdsPresenter.h"
#include "game/UI/Ads/HouseAdCard.h"
#include "game/UI/Settings/FreeDiamondsViewController.h"
#include "game/UI/Settings/FreeDiamondsViewTemplate.h"

namespace NavigationTesting {
namespace {

using Brindle::UI::Settings::FreeDiamondsViewController;
using Brindle::UI::Settings::FreeDiamondsViewTemplate;

class FreeGemsTest : public NavigationTest {
protected:
    void SetUp() override {
        // House ads: a rewarded video loads at once and rewards after a second; no other
        // kind fills, so nothing else comes over the screens.
        beforeLaunchExtra_ = [this] {
            if (extraSettings_) ASSERT_TRUE(Engine::Settings::LoadText(extraSettings_));
            if (!videos_) return;
            ASSERT_TRUE(Engine::Settings::LoadText(
                R"({"ads": "house", "adsRewardedVideoLatency": 0.1, "adsRewardedVideoSeconds": 1,
                    "adsRewardedVideoFill": 1, "adsInterstitialFill": 0, "adsRewardedInterstitialFill": 0,
                    "adsBannerFill": 0, "adsNativeFill": 0, "adsAppOpenFill": 0})"));
        };
        NavigationTest::SetUp();
    }

    bool TapGemCounter() {
        auto* floatUI = Brindle::UI::FloatUI::FloatUILayerController::Live();
        return floatUI && driver_->Tap(floatUI->GemCounterButton());
    }
    FreeDiamondsViewController* OpenByCounter() {
        if (!driver_->RunUntil([] { return Brindle::SystemManager::Ads()->IsRewardVideoLoaded(); }, 5)) return nullptr;
        if (!TapGemCounter()) return nullptr;
        return WaitForTop<FreeDiamondsViewController>();
    }
    static Brindle::UI::Ads::HouseAdCard* Card() {
        auto* presenter = Brindle::UI::Ads::AdsPresenter::Live();
        return presenter ? presenter->Current() : nullptr;
    }
    // Plays the popup's video; closes it after it paid, or at once.
    bool Watch(FreeDiamondsViewController* popup, bool toTheEnd) {
        if (!TapIn(popup, FreeDiamondsViewTemplate::kVideoPath)) return false;
        if (!driver_->RunUntil([] { return Card() != nullptr; }, 3)) return false;
        if (toTheEnd && !driver_->RunUntil([] { return Card()->IsRewardEarned(); }, 5)) return false;
        if (!driver_->RunUntil([] { return Engine::TestDriver::CanTap(Card()->CloseButton()); }, 3)) return false;
        return driver_->Tap(Card()->CloseButton());
    }

    bool videos_ = true;
    const char* extraSettings_ = nullptr;
};

TEST_F(FreeGemsTest, AVideoWatchedToTheEndPaysFiftyOnceAndCloses) {
    const int before = Player().GemBalance();
    auto* popup = OpenByCounter();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TextMassage()->InsertValues(), std::vector<std::string>{"50"});
    ASSERT_TRUE(Watch(popup, true));
    ASSERT_TRUE(WaitForTopView(ViewType::Home, 3));
    // The gems fly to the counter and land one by one.
    ASSERT_TRUE(driver_->RunUntil([] { return Player().GemCache() == 0 && Brindle::Player::GemSpawner::Live() &&
                                              Brindle::Player::GemSpawner::Live()->FlyingCount() == 0; }, 5));
    EXPECT_EQ(Player().GemBalance(), before + 50);
    Seconds(2);
    EXPECT_EQ(Player().GemBalance(), before + 50);
    EXPECT_EQ(Brindle::SystemManager::UI()->View().ViewCount(), 1u);
}

TEST_F(FreeGemsTest, AVideoClosedEarlyPaysNothingAndTheOfferStays) {
    const int before = Player().GemBalance();
    auto* popup = OpenByCounter();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Watch(popup, false));
    Seconds(1.5);
    EXPECT_EQ(Player().GemBalance(), before);
    EXPECT_EQ(Player().GemCache(), 0);
    EXPECT_EQ(Top<FreeDiamondsViewController>(), popup);
    EXPECT_TRUE(popup->InteractableElement()->Interactable());
}

// No video to watch: the counter opens nothing and says why (one is still loading, or
// videos are off altogether).
struct NoVideoCase {
    const char* name;
    const char* settings;
    const char* message;
};
inline void PrintTo(const NoVideoCase& c, std::ostream* os) { *os << c.name; }

class FreeGemsWithoutVideosTest : public FreeGemsTest, public ::testing::WithParamInterface<NoVideoCase> {
protected:
    void SetUp() override {
        videos_ = false;
        extraSettings_ = GetParam().settings;
        FreeGemsTest::SetUp();
    }
};

TEST_P(FreeGemsWithoutVideosTest, TheCounterSaysWhyThereIsNone) {
    ASSERT_FALSE(Brindle::SystemManager::Ads()->IsRewardVideoLoaded());
    ASSERT_TRUE(TapGemCounter());
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Home);
    EXPECT_TRUE(Toast()->IsShowing());
    EXPECT_EQ(Toast()->Message()->Key(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, FreeGemsWithoutVideosTest,
    ::testing::Values(NoVideoCase{"still_loading", R"({"ads": "family", "adsRewardedVideoFill": 0,
                                                      "adsRewardedInterstitialFill": 0})",
                                  "The video is loading, Please try again later."},
                      NoVideoCase{"ads_off", R"({"ads": "none"})", "Videos are turned off."}),
    [](const ::testing::TestParamInfo<NoVideoCase>& info) { return std::string(info.param.name); });

// Over a popup that lies on the home screen the counter opens nothing.
TEST_F(FreeGemsTest, NotThroughAnotherPopup) {
    ASSERT_TRUE(driver_->RunUntil([] { return Brindle::SystemManager::Ads()->IsRewardVideoLoaded(); }, 5));
    ASSERT_NE(Open<Brindle::UI::View::PopupViewController>(ViewType::Settings), nullptr);
    TapGemCounter();
    Seconds(0.5);
    EXPECT_EQ(TopView(), ViewType::Settings);
}

TEST_F(FreeGemsTest, Screenshot) {
    auto* popup = OpenByCounter();
    ASSERT_NE(popup, nullptr);
    Seconds(0.5);
    EXPECT_TRUE(driver_->Screenshot((ShotDir() / "free-gems.png").string()));
}

}  // namespace
}  // namespace NavigationTesting
