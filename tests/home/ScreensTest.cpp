// The loading and home screens with the real content, as a player sees them: every text
// fits its box in every language, and the screens can be looked at (set
// BRINDLE_SCREENSHOT_DIR to keep the pictures).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "LoopbackServer.h"
#include "app/GameHarness.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/render/Text.h"
#include "engine/testing/TestDriver.h"
#include "game/Audio/AudioController.h"
#include "game/GameScene.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/MainController.h"
#include "game/SystemManager.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/Toast/Toast.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TestFolder.h"

namespace HomeTest {
namespace {

using Brindle::UI::View::ViewType;
using GameFramework::Localization::Language;
using TestSupport::LoopbackServer;

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        dir = TestSupport::FreshTestFolder("brindle-screens");
        Engine::Paths::SetResourcesDir(BRINDLE_TEST_RESOURCES);
        Engine::Settings::SetString("gameServer", server.Url());
        Engine::Settings::SetString("connectivityProbe", server.Url("/"));
        server.SetMode(LoopbackServer::Mode::Hang);
        // The silent server's time-outs pass as the frames go.
        TestSupport::NetworkTimeOnTheVirtualClock();
        const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR");
        shots = out && *out ? std::filesystem::path(out) : dir;
    }
    void TearDown() override {
        game.ShutDown();
        TestSupport::ResetEngine();
        std::filesystem::remove_all(dir);
    }

    // A launch on the test's data directory; the next one is the same player's.
    Engine::TestDriver& Launch(bool again = false) {
        Brindle::RegisterScreenTemplates();
        const App::GameHarness::Launch launch{
            .dataDir = dir, .waitForContent = false, .seed = std::nullopt, .beforeFirstFrame = [](Brindle::MainController* root) {
                root->SetToastTemplate(&Brindle::UI::Toast::Toast::BuildTemplate);
            }};
        again ? game.Relaunch(launch) : game.Boot(launch);
        return game.Driver();
    }
    static bool TopIs(ViewType type) {
        ViewType top{};
        return App::GameHarness::TryGetTopView(top) && top == type;
    }
    static void Run(Engine::TestDriver& driver, const std::function<bool()>& until, double maxSeconds) {
        double end = Engine::Time::time() + maxSeconds;
        while (!until() && Engine::Time::time() < end) {
            Engine::Workers::WaitIdle();
            driver.Frames(1);
        }
    }
    // Every text of the top view fits its box at the size it uses.
    static void ExpectTextsFit(const char* where) {
        auto* view = Brindle::SystemManager::UI()->View().CurrentViewElementController();
        ASSERT_NE(view, nullptr);
        for (auto* text : view->gameObject()->GetComponentsInChildren<Engine::Text>()) {
            if (text->text().empty()) continue;
            const auto& layout = text->Layout();
            EXPECT_TRUE(layout.fits) << where << ": " << text->gameObject()->Path() << " \"" << text->text() << "\"";
            EXPECT_EQ(layout.lineCount, 1) << where << ": " << text->gameObject()->Path();
        }
    }

    LoopbackServer server{LoopbackServer::Mode::Answer};
    App::GameHarness game{"screens"};
    std::filesystem::path dir;
    std::filesystem::path shots;
};

TEST_F(ScreensTest, LoadingAndHomeFitInEveryLanguage) {
    // The first launch goes on into play by itself; the second stays home.
    Run(Launch(), [] { return TopIs(ViewType::Home); }, 10);
    ASSERT_TRUE(TopIs(ViewType::Home));
    Engine::LogCapture log;
    auto& driver = Launch(true);
    Run(driver, [] { return Engine::Time::time() >= 2.2; }, 3);
    ASSERT_TRUE(TopIs(ViewType::Loading));
    ExpectTextsFit("loading");
    EXPECT_TRUE(driver.Screenshot((shots / "loading.png").string()));

    Run(driver, [] { return TopIs(ViewType::Home); }, 10);
    ASSERT_TRUE(TopIs(ViewType::Home));
    driver.Frames(30);
    EXPECT_TRUE(driver.Screenshot((shots / "home.png").string()));
    auto& localization = *Brindle::SystemManager::Localization();
    for (const auto& info : localization.GetKnownLanguages()) {
        localization.SetCurrentLanguage(info.Language());
        driver.Frames(1);
        ExpectTextsFit(info.EnglishName().c_str());
        if (info.Language() != Language::English) {
            driver.Screenshot((shots / ("home-" + info.EnglishName() + ".png")).string());
        }
    }
    // The content has a sound for every type and the music, and the music plays.
    auto* audio = Brindle::Audio::AudioController::Instance();
    EXPECT_TRUE(audio->MusicChannel().IsPlaying());
    audio->SoundChannel().ClearHistory();
    for (int i = 0; i < Brindle::Audio::SoundTypeCount; ++i) audio->PlaySound(static_cast<Brindle::Audio::SoundType>(i));
    EXPECT_EQ(audio->SoundChannel().History().size(), static_cast<std::size_t>(Brindle::Audio::SoundTypeCount));
    EXPECT_FALSE(log.Contains("Localization text missing.")) << log.All();
    EXPECT_FALSE(log.Contains("Localization image missing.")) << log.All();
    Engine::Application::Quit();
    Engine::Workers::WaitIdle();
}

}  // namespace
}  // namespace HomeTest
