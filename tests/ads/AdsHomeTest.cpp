// The loading and home screens with the app-open ad: none on the first launch; from the
// second on, the loading screen stops waiting as soon as the ad has loaded or cannot come,
// and the first home screen of the run shows it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "FakeAds.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/Ads/AdsController.h"
#include "tests/home/HomeFixture.h"

namespace AdsTesting {
namespace {

using Brindle::UI::View::ViewType;
using HomeTest::HomeTestBase;

struct OpenAdCase {
    const char* name;
    const char* provider;  // "fills", "fails" (the fake SDK), "none" or "family" (the setting)
    bool shown;
    double homeBefore;  // game seconds
};
inline void PrintTo(const OpenAdCase& c, std::ostream* os) { *os << c.name; }

class AppOpenAtHome : public HomeTestBase, public ::testing::WithParamInterface<OpenAdCase> {
protected:
    void TearDown() override {
        HomeTestBase::TearDown();
        Engine::Ads::Reset();
    }
    // A launch with the provider of the case.
    void LaunchWith(const OpenAdCase& c, bool next) {
        auto prepare = [this, &c](Brindle::MainController* root) {
            SetSilentClips(root);
            if (std::string(c.provider) == "none" || std::string(c.provider) == "family") {
                Engine::Settings::SetString("ads", c.provider);
                return;
            }
            sdk = std::make_shared<FakeSdk>();
            sdk->appOpenFills = std::string(c.provider) == "fills";
            Engine::Ads::SetProvider(std::make_shared<FakeProvider>(sdk));
        };
        if (next) {
            Relaunch(prepare);
        } else {
            Boot(prepare);
        }
    }
    std::shared_ptr<FakeSdk> sdk;
};

TEST_P(AppOpenAtHome, FromTheSecondLaunchTheWaitEndsWhenTheAdIsSettled) {
    const auto& c = GetParam();
    LaunchWith(c, false);
    ASSERT_TRUE(RunUntilView(ViewType::Home));
    if (sdk) {
        EXPECT_EQ(sdk->appOpenLoaders, 0);
    }

    Engine::LogCapture log;
    LaunchWith(c, true);
    auto at = RunUntilView(ViewType::Home);
    ASSERT_TRUE(at);
    // Without the ad settled early the loading screen would hold the home screen until 4.75 s.
    EXPECT_LT(*at, c.homeBefore);
    while (Engine::Time::time() < *at + 1) Frame();
    if (sdk) {
        EXPECT_EQ(sdk->appOpenShows, c.shown ? 1 : 0);
    }
    EXPECT_EQ(log.Count("Home shown after"), 1);
    EXPECT_EQ(log.Contains("open ad show"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Providers, AppOpenAtHome,
                         ::testing::Values(OpenAdCase{"an_ad_loads_and_shows", "fills", true, 2.0},
                                           OpenAdCase{"no_ad_comes", "fails", false, 2.0},
                                           OpenAdCase{"ads_off", "none", false, 2.0},
                                           OpenAdCase{"family_ads_have_none", "family", false, 2.0}),
                         [](const ::testing::TestParamInfo<OpenAdCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace AdsTesting
