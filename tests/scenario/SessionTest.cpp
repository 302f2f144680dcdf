// Whole sessions played by the autoplay bot in one run: level after level through the win
// screen, and losses through the recovery offer and the failure screen, with every gem the
// screens paid accounted for.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameHarness.h"
#include "GameSandbox.h"
#include "app/AutoplayBot.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestDriver.h"
#include "FrameworkTools/DateTime.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/GameScene.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Storage/LevelData.h"
#include "game/Player/PlayerManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/SystemManager.h"
#include "game/UI/Result/WinViewController.h"

namespace {

using Brindle::Strategy::Category::TagType;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = TestSupport::GameSandbox::Enter("brindle-session", FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 0, 0));
        Engine::Paths::SetResourcesDir(BRINDLE_TEST_RESOURCES);
        Brindle::RegisterScreenTemplates();
        game.Boot({.dataDir = root / "data", .waitForContent = false, .seed = 5});
        driver = &game.Driver();
    }
    void TearDown() override {
        game.ShutDown();
        TestSupport::GameSandbox::Leave(root);
    }

    // What the win screen on top has paid (the bot leaves it there after a win).
    static int WinScreenPaid() {
        for (auto* win : Engine::Scene::Root()->GetComponentsInChildren<Brindle::UI::Result::WinViewController>()) {
            if (!win->IsDestroying()) return win->Paid();
        }
        return -1;
    }
    static Brindle::Player::PlayerManager& Player() { return *Brindle::SystemManager::Player(); }

    std::filesystem::path root;
    App::GameHarness game{"session"};
    Engine::TestDriver* driver = nullptr;
};

TEST_F(SessionTest, FortyLevelsInARowPayEveryChapterAndStreakGift) {
    Engine::LogCapture log;
    App::AutoplayBot bot(*driver, 1.0, 9);
    int paid = 0;
    for (int level = 1; level <= 40; ++level) {
        auto result = bot.PlayLevel();
        ASSERT_TRUE(result) << level;
        ASSERT_EQ(result->outcome, App::AutoplayBot::Outcome::Won) << level;
        EXPECT_EQ(result->level, level);
        const int screen = WinScreenPaid();
        ASSERT_GE(screen, 0) << level;
        paid += screen;
    }
    // Ten chapters of 60; the streak gifts at 2, 4, 6 (first group), 9, 12, 15 (second),
    // then 20 ... 40 (the "+5" groups).
    const int chapters = 10 * 60;
    const int streak = 30 + 50 + 70 + 120 + 150 + 180 + 230 + 280 + 350 + 400 + 450;
    EXPECT_EQ(paid, chapters + streak);
    EXPECT_EQ(Player().GemBalance(), 300 + 40 * 3 * 2 + paid);
    EXPECT_EQ(Player().GemCache(), 0);
    EXPECT_EQ(Brindle::SystemManager::Strategy()->WinningStreak().WinningStreakCount(), 40);
    EXPECT_EQ(bot.ScreensMet().win, 39);
    EXPECT_EQ(bot.ScreensMet().pause, 1);
    EXPECT_FALSE(log.Contains("Wiring:")) << log.All();
    EXPECT_FALSE(log.Contains("Localization text missing.")) << log.All();
    EXPECT_FALSE(log.Contains("View template missing: Brindle/Prefabs/View/Win")) << log.All();
}

TEST_F(SessionTest, LossesGoThroughTheRecoveryOfferAndTheFailureScreen) {
    Engine::LogCapture log;
    driver->Frames(1);  // start-up: the game manager exists
    int right = 0;
    Brindle::SystemManager::GameSystem()->Game().OnQuestionStop().Add([&](bool isRight) { right += isRight; }, this);
    App::AutoplayBot bot(*driver, 0.5, 4);
    int paid = 0;
    int won = 0;
    int lost = 0;
    for (int attempt = 0; attempt < 30 && (bot.ScreensMet().recovery == 0 || bot.ScreensMet().failed < 2 || won < 2);
         ++attempt) {
        auto result = bot.PlayLevel();
        ASSERT_TRUE(result);
        ASSERT_NE(result->outcome, App::AutoplayBot::Outcome::Stuck);
        if (result->outcome == App::AutoplayBot::Outcome::Won) {
            ++won;
            paid += WinScreenPaid();
        } else {
            ++lost;
        }
    }
    Brindle::SystemManager::GameSystem()->Game().OnQuestionStop().RemoveOwner(this);
    EXPECT_GT(lost, 0);
    EXPECT_GT(bot.ScreensMet().recovery, 0);
    EXPECT_GT(bot.ScreensMet().failed, 1);
    EXPECT_GE(won, 2);
    // The bot recovers neither for gems nor by video: every gem is an answer's or a gift's.
    EXPECT_EQ(Player().GemBalance(), 300 + right * 2 + paid);
    EXPECT_EQ(Player().GemCache(), 0);
    EXPECT_FALSE(log.Contains("Wiring:")) << log.All();
}

// Past the tag's last level: the all-complete screen, home, and the last level again.
TEST_F(SessionTest, AfterTheLastLevelTheAllCompleteScreenLeadsHome) {
    driver->Frames(1);
    const int last = Brindle::SystemManager::Localization()->GetLevelCount(TagType::Normal) - 1;
    auto& data = Player().GetLevelData(TagType::Normal, Brindle::GameMode::Normal);
    data.SetUnlockLevel(last);
    data.SetCurrentLevel(last);
    App::AutoplayBot bot(*driver, 1.0, 2);
    bot.SetPauseOnce(false);
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto result = bot.PlayLevel();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, App::AutoplayBot::Outcome::Won);
        EXPECT_EQ(result->level, last + 1);
    }
    EXPECT_EQ(bot.ScreensMet().allComplete, 1);
    EXPECT_TRUE(Player().IsAllLevelComplete(TagType::Normal, Brindle::GameMode::Normal));
}

}  // namespace
