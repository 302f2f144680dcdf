// Native ads in the result screens, from the house provider: the ad sits in the banner's place
// and never covers what the player taps next.
#include <string>

#include "ResultFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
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

// The way on stays tappable beside the ad.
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

// Enter and Space press the screen's own main button, never the ad beside it.
TEST_F(NativeAdsTest, EnterPressesTheScreensButtonNotTheAd) {
    for (const auto& c : ResultScreens(true)) {
        SCOPED_TRACE(c.name);
        Player().SetGemBalance(300);
        ASSERT_FALSE(c.open().empty());
        ASSERT_NE(WaitForNative(), nullptr);
        Frames(2);
        Engine::LogCapture log;
        driver_->PressKey(Engine::Key::Enter);
        Frames(2);
        EXPECT_FALSE(log.Contains("native ad tapped")) << log.All();
        // Next level, try again, or continue for gems: the level is played again.
        EXPECT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Game; }, 3));
    }
}

// After a chapter gift the screen stays whole beside the ad: the review and the chapter card.
TEST_F(NativeAdsTest, TheChapterGiftLeavesTheWinScreenWhole) {
    SetStreak(0);
    auto* win = Win(3);
    ASSERT_TRUE(Finish(win));
    ASSERT_NE(WaitForNative(), nullptr);
    Seconds(1);
    auto* area = win->Area();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->VisibleElement()->VisibleState(), GameFramework::UI::VisibleElementState::Shown);
    EXPECT_TRUE(Engine::TestDriver::CanTap(win->ScrollPanel()->gameObject()->parent()->Find("Next")));
    EXPECT_TRUE(win->ChapterProgress()->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace PlayTesting
