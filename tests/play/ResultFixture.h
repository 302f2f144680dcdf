#pragma once
// The result screens on the real content: levels won and lost through taps, the screens that
// follow, and a stand-in for the ads where a test needs a video.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>
#include <string>

#include "PlayFixture.h"
#include "engine/core/Settings.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/DailyReward/DailyRewardManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/UI/Result/FailedViewController.h"
#include "game/UI/Result/RecoveryViewController.h"
#include "game/UI/Result/VideoReward.h"
#include "game/UI/Result/WinViewController.h"

namespace PlayTesting {

using Brindle::UI::Result::WinViewController;

class ResultTest : public PlayTest {
protected:
    void SetUp() override {
        beforeLaunch_ = [this] { ConfigureAds(); };
        PlayTest::SetUp();
        // No popup comes between a result screen and what a test taps next.
        Quiet();
    }
    // No ad fills unless a test puts a stand-in in place: the screens' free paths.
    virtual void ConfigureAds() { Engine::Settings::SetString("ads", "none"); }

    static Brindle::Strategy::WinningStreak::WinningStreakManager& Streak() {
        return Brindle::SystemManager::Strategy()->WinningStreak();
    }

    template <typename T>
    static T* Top() {
        return App::GameHarness::Top<T>();
    }
    // Answers every question of the level on screen right; true once the level is won.
    bool AnswerAll() { return game_.AnswerAll(); }
    static void ClearViews() { App::GameHarness::ClearViews(); }
    // Wins level `level` (made the newest unlocked one unless `replay`) and waits for the win
    // screen to open.
    WinViewController* Win(int level, bool replay = false) { return game_.Win(level, replay); }
    // Loses the level on question `question` by a wrong answer (the ones before answered
    // right) and waits until `next` is the top view.
    bool Lose(int level, int question, ViewType next, bool replay = false) {
        return game_.Lose(level, question, next, replay);
    }
    static void SetStreak(int count) { App::GameHarness::SetStreak(count); }
    // Lets the win screen run until its next-level button can be tapped and every gem landed.
    bool Finish(WinViewController* win) { return game_.Finish(win); }

    // A result screen opened the way a player meets it; `open` gives the buttons the player
    // taps next there (empty when the screen did not come).
    struct ResultScreen {
        const char* name;
        std::function<std::vector<Engine::GameObject*>()> open;
    };
    // Win, (the win of a chapter's last level,) failure and the recovery offer.
    std::vector<ResultScreen> ResultScreens(bool withChapterGift) {
        using Brindle::UI::Result::FailedViewController;
        using Brindle::UI::Result::RecoveryViewController;
        auto win = [this](int level) {
            return [this, level]() -> std::vector<Engine::GameObject*> {
                auto* screen = Win(level);
                if (!Finish(screen)) return {};
                return {screen->LevelButton()};
            };
        };
        std::vector<ResultScreen> screens{{"win", win(0)}};
        if (withChapterGift) screens.push_back({"chapter-gift", win(3)});
        screens.push_back({"failure", [this]() -> std::vector<Engine::GameObject*> {
                               SetStreak(0);
                               if (!Lose(1, 0, ViewType::Failed)) return {};
                               auto* failed = Top<FailedViewController>();
                               if (!failed || !driver_->RunUntil(
                                                  [failed] { return Engine::TestDriver::CanTap(failed->NoButton()); }, 6)) {
                                   return {};
                               }
                               return {failed->TryAgainButton(), failed->NoButton()};
                           }});
        screens.push_back({"recovery", [this]() -> std::vector<Engine::GameObject*> {
                               SetStreak(3);
                               if (!Lose(1, 0, ViewType::Recovery)) return {};
                               auto* recovery = Top<RecoveryViewController>();
                               if (!recovery ||
                                   !driver_->RunUntil(
                                       [recovery] { return Engine::TestDriver::CanTap(recovery->NoButton()); }, 4)) {
                                   return {};
                               }
                               return {recovery->GemRecoveryButton(), recovery->NoButton()};
                           }});
        return screens;
    }

    // A folder for pictures: BRINDLE_SCREENSHOT_DIR, else the test's own.
    std::filesystem::path ShotDir() const {
        const char* out = std::getenv("BRINDLE_SCREENSHOT_DIR");
        return out ? std::filesystem::path(out) : root_;
    }
};

}  // namespace PlayTesting
