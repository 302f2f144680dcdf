// Native ads in the result screens, from the house provider: the ad sits in the banner's place
// and never covers what the player taps next.
#include <string>

#include "ResultFixture.h"
#include "engine/platform/Ads.h"
#include "game/UI/Ads/NativeAdArea.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Ads::NativeAdArea;

class NativeAdsTest : public ResultTest {
protected:
    // The house provider with natives only, loaded at once: no full-screen ad covers a screen.
    void ConfigureAds() override {
        std::string json = R"({"ads": "house")";
        for (int k = 0; k < Engine::kAdKindCount; ++k) {
            const auto kind = static_cast<Engine::AdKind>(k);
            const std::string name = Engine::ToString(kind);
            json += ", \"ads" + name + "Fill\": " + (kind == Engine::AdKind::Native ? "1" : "0");
            json += ", \"ads" + name + "Latency\": 0";
        }
        ASSERT_TRUE(Engine::Settings::LoadText(json + "}"));
    }

    // The native ad of the top view once it shows.
    NativeAdArea* WaitForNative() {
        NativeAdArea* area = nullptr;
        driver_->RunUntil(
            [&] {
                auto* top = Brindle::SystemManager::UI()->View().CurrentViewElementController();
                area = top ? top->gameObject()->GetComponentInChildren<NativeAdArea>() : nullptr;
                return area && area->HasAd();
            },
            8);
        return area;
    }
};

// The content hides after a chapter gift when a native ad comes; the way on stays.
TEST_F(NativeAdsTest, TheAdLeavesEveryButtonTappable) {
    for (const auto& c : ResultScreens(true)) {
        SCOPED_TRACE(c.name);
        const auto buttons = c.open();
        ASSERT_FALSE(buttons.empty());
        auto* area = WaitForNative();
        ASSERT_NE(area, nullptr);
        EXPECT_FALSE(area->TextHeadline()->text().empty());
        Frames(2);
        for (auto* button : buttons) EXPECT_TRUE(Engine::TestDriver::CanTap(button)) << button->name();
        auto* action = area->gameObject()->Find("Root/Action");
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(Engine::TestDriver::CanTap(action));
        EXPECT_TRUE(driver_->Screenshot((ShotDir() / ("native-" + std::string(c.name) + ".png")).string()));
    }
}

}  // namespace
}  // namespace PlayTesting
