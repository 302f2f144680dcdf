// Whole-game scenarios on the real content: start-up, loading, the home screen and a level
// played through the screens by the autoplay bot, as a player would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameHarness.h"
#include "GameSandbox.h"
#include "app/AutoplayBot.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/core/Workers.h"
#include "engine/platform/Consent.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/testing/TestDriver.h"
#include "FrameworkTools/DateTime.h"
#include "game/GameScene.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/SystemManager.h"

namespace {

using GameFramework::Localization::Language;

class ScenarioBase : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestSupport::GameSandbox::Enter("brindle-scenario", FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        Engine::Paths::SetResourcesDir(BRINDLE_TEST_RESOURCES);
    }
    void TearDown() override {
        // The game has to be gone before its sandbox is left. A test that has already shut down is
        // fine, as ShutDown then finds no driver.
        ShutDown();
        TestSupport::GameSandbox::Leave(root);
    }

    // A launch on the test's data directory; `beforeScene` sets what it should find.
    void Boot(const std::function<void()>& beforeScene = {}) {
        Brindle::RegisterScreenTemplates();
        game.Boot({.dataDir = root / "data", .waitForContent = false, .seed = 11, .beforeScene = beforeScene});
        driver = &game.Driver();
    }
    void ShutDown() {
        game.ShutDown();
        driver = nullptr;
    }

    std::filesystem::path root;
    App::GameHarness game{"scenario"};
    Engine::TestDriver* driver = nullptr;
};

// Adds the language parameter in a separate class, so that tests needing no language can use
// ScenarioBase with TEST_F.
class ScenarioTest : public ScenarioBase, public ::testing::WithParamInterface<Language> {};

TEST_P(ScenarioTest, AFirstLevelIsWonInEveryLanguageWithEveryTextPresent) {
    Engine::LogCapture log;
    Boot([] { Brindle::Localization::LocalizationSystem::SetFirstStartLanguage(GetParam()); });
    App::AutoplayBot bot(*driver, 1.0, 3);
    auto result = bot.PlayLevel();
    ASSERT_TRUE(result) << log.All();
    EXPECT_EQ(result->outcome, App::AutoplayBot::Outcome::Won);
    EXPECT_EQ(result->level, 1);
    EXPECT_EQ(Brindle::SystemManager::Localization()->CurrentLanguage(), GetParam());
    // Three right answers at two gems each, all landed.
    EXPECT_EQ(Brindle::SystemManager::Player()->GemBalance(), 300 + 3 * 2);
    EXPECT_EQ(Brindle::SystemManager::Player()->GemCache(), 0);
    EXPECT_FALSE(log.Contains("Localization text missing.")) << log.All();
    EXPECT_FALSE(log.Contains("Wiring:")) << "every screen met is wired completely:\n" << log.All();
}

TEST_F(ScenarioBase, ProgressAndGemsSurviveARelaunch) {
    Boot();
    // The outcome is not checked at this point; the level number of the second launch shows
    // whether the win was kept.
    ASSERT_TRUE(App::AutoplayBot(*driver, 1.0, 3).PlayLevel());
    ShutDown();
    Boot();
    auto result = App::AutoplayBot(*driver, 1.0, 4).PlayLevel();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->level, 2) << "the second launch starts where the first one ended";
    EXPECT_EQ(result->outcome, App::AutoplayBot::Outcome::Won);
    // Two levels of three right answers, the first streak gift for two wins in a row, and the
    // first day's reward (20) that the second launch offered and the bot collected.
    EXPECT_EQ(Brindle::SystemManager::Player()->GemBalance(), 300 + 6 * 2 + 30 + 20);
}

// The language's name becomes the end of the test's name. GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, ScenarioTest,
                         ::testing::Values(Language::English, Language::Spanish, Language::Portuguese, Language::French,
                                           Language::German),
                         [](const auto& info) { return std::string(GameFramework::Localization::ToString(info.param)); });

}  // namespace
