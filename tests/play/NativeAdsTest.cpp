// Native ads in the result screens, from the house provider: the ad sits in the banner's place
// and never covers what the player taps next.
#include <functional>
#include <string>
#include <vector>

#include "ResultFixture.h"
#include "engine/platform/Ads.h"
#include "game/UI/Ads/NativeAdArea.h"
#include "game/UI/Result/FailedViewController.h"
#include "game/UI/Result/RecoveryViewController.h"

namespace PlayTesting {
namespace {

using Brindle::UI::Ads::NativeAdArea;
using Brindle::UI::Result::FailedViewController;
using Brindle::UI::Result::RecoveryViewController;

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

struct ScreenCase {
    const char* name;
    // Opens the screen; returns the buttons that must stay tappable beside the ad.
    std::function<std::vector<Engine::GameObject*>()> open;
};

TEST_F(NativeAdsTest, TheAdLeavesEveryButtonTappable) {
    const std::vector<ScreenCase> cases{
        {"win",
         [this]() -> std::vector<Engine::GameObject*> {
             auto* win = Win(0);
             if (!Finish(win)) return {};
             return {win->LevelButton()};
         }},
        // The content hides after a chapter gift when a native ad comes; the way on stays.
        {"chapter-gift",
         [this]() -> std::vector<Engine::GameObject*> {
             auto* win = Win(3);
             if (!Finish(win)) return {};
             return {win->LevelButton()};
         }},
        {"failure",
         [this]() -> std::vector<Engine::GameObject*> {
             SetStreak(0);
             if (!Lose(1, 0, ViewType::Failed)) return {};
             auto* failed = Top<FailedViewController>();
             if (!failed || !driver_->RunUntil([failed] { return Engine::TestDriver::CanTap(failed->NoButton()); }, 6)) {
                 return {};
             }
             return {failed->TryAgainButton(), failed->NoButton()};
         }},
        {"recovery",
         [this]() -> std::vector<Engine::GameObject*> {
             SetStreak(3);
             if (!Lose(1, 0, ViewType::Recovery)) return {};
             auto* recovery = Top<RecoveryViewController>();
             if (!recovery ||
                 !driver_->RunUntil([recovery] { return Engine::TestDriver::CanTap(recovery->NoButton()); }, 4)) {
                 return {};
             }
             return {recovery->GemRecoveryButton(), recovery->NoButton()};
         }},
    };
    for (const auto& c : cases) {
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
