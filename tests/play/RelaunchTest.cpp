// A relaunch in a test is a second launch of the game: whatever the first run left in the
// process beside its records (the home screen entered, the difficulty screen's tag, practice
// forced on, the first-start language, an ad stand-in, a missing level count already logged,
// the debug log) is as a new process has it, without the test putting any of it back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PlayFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Test/LogManager.h"
#include "game/UI/Category/CategoryDifficultySelectViewController.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/Result/VideoReward.h"

namespace PlayTesting {
namespace {

using Brindle::Localization::LocalizationSystem;
using Brindle::Strategy::Category::CategoryManager;
using Brindle::UI::Category::CategoryDifficultySelectViewController;
using Brindle::UI::View::HomeViewController;

class RelaunchTest : public PlayTest {
protected:
    void SetUp() override {
        beforeLaunch_ = [this] {
            Engine::Settings::SetString("ads", "none");
            firstEnterAtLaunch_ = HomeViewController::FirstEnter();
        };
        PlayTest::SetUp();
    }
    bool firstEnterAtLaunch_ = false;
};

TEST_F(RelaunchTest, TheNextLaunchFindsTheProcessAsANewOneHasIt) {
    // The first run: the home screen was entered (the first level came from it), and the
    // rest set as a player, the command line or a test would.
    ASSERT_TRUE(driver_->RunUntil([] { return TopView() == ViewType::Game; }, 10));
    ASSERT_FALSE(HomeViewController::FirstEnter());
    CategoryDifficultySelectViewController::SetCurrentTagType(TagType::Addition_MissingNumber);
    CategoryManager::ForcePractice();
    LocalizationSystem::SetFirstStartLanguage(Language::German);
    Brindle::UI::Result::SetAdStandIn({.ready = [] { return true; }});
    ASSERT_TRUE(Brindle::UI::Result::IsRewardVideoReady());
    Brindle::Test::LogManager::Log("from the first run", false);
    // A tag without a configured level count is logged once a run.
    const auto unconfigured = static_cast<TagType>(999);
    {
        Engine::LogCapture log;
        EXPECT_EQ(Brindle::SystemManager::Localization()->GetLevelCount(unconfigured), 0);
        EXPECT_EQ(Brindle::SystemManager::Localization()->GetLevelCount(unconfigured), 0);
        EXPECT_EQ(log.Count("No level count is configured"), 1) << log.All();
    }

    Relaunch();

    EXPECT_TRUE(firstEnterAtLaunch_);
    EXPECT_EQ(CategoryDifficultySelectViewController::CurrentTagType(), TagType::Normal);
    EXPECT_FALSE(CategoryManager::IsPracticeEnabled());
    EXPECT_EQ(LocalizationSystem::GetFirstStartLanguage(), std::nullopt);
    EXPECT_FALSE(Brindle::UI::Result::IsRewardVideoReady());
    for (const auto& [time, message] : Brindle::Test::LogManager::GetMessageList()) {
        EXPECT_EQ(message.find("from the first run"), std::string::npos);
    }
    Engine::LogCapture log;
    EXPECT_EQ(Brindle::SystemManager::Localization()->GetLevelCount(unconfigured), 0);
    EXPECT_EQ(log.Count("No level count is configured"), 1) << log.All();
}

}  // namespace
}  // namespace PlayTesting
