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
        CompleteGameLessons();
        // Today's reward was offered already and the rate prompt was seen: no popup comes
        // between a result screen and what a test taps next.
        Brindle::SystemManager::Strategy()->DailyReward().DailyRewardData().SetIsCanShowPopup(false);
        Brindle::SystemManager::Storage()->UserData().Rate().SetIsRateShown(true);
    }
    // No ad fills unless a test puts a stand-in in place: the screens' free paths.
    virtual void ConfigureAds() { Engine::Settings::SetString("ads", "none"); }

    void TearDown() override {
        Brindle::UI::Result::SetAdStandIn({});
        PlayTest::TearDown();
    }

    static Brindle::Strategy::WinningStreak::WinningStreakManager& Streak() {
        return Brindle::SystemManager::Strategy()->WinningStreak();
    }

    template <typename T>
    static T* Top() {
        return dynamic_cast<T*>(Brindle::SystemManager::UI()->View().CurrentViewElementController());
    }

    // Answers every question of the level on screen right; true once the level is won.
    bool AnswerAll() {
        for (int guard = 0; guard < 10; ++guard) {
            auto* view = Screen();
            if (!view) return false;
            if (!driver_->RunUntil([view] { return view->IsInteractable(); }, 5)) return false;
            const int question = Game().CurrentQuestionIndex();
            const bool last = question == Game().QuestionCount() - 1;
            if (!TapOption(RightOption())) return false;
            if (last) return true;
            if (!driver_->RunUntil([question] { return Game().CurrentQuestionIndex() != question; }, 5)) return false;
        }
        return false;
    }

    // Closes every view, as if the run had just reached an empty stack (a level started from
    // a test, not from a screen, would otherwise leave the last game screen listening below).
    static void ClearViews() {
        auto& views = Brindle::SystemManager::UI()->View();
        while (views.TryQuitView(true)) {
        }
    }

    // Wins level `level` (made the newest unlocked one unless `replay`) and waits for the win
    // screen to open.
    WinViewController* Win(int level, bool replay = false) {
        ClearViews();
        Frames(1);
        if (replay) {
            Data().SetUnlockLevel(level + 1);
            Data().SetCurrentLevel(level);
            Game().StartGame(TagType::Normal, GameMode::Normal, level, 0);
            Frames(1);
        } else if (!Play(level)) {
            return nullptr;
        }
        if (!AnswerAll()) return nullptr;
        WinViewController* win = nullptr;
        driver_->RunUntil([&] { return (win = Top<WinViewController>()) != nullptr; }, 3);
        return win;
    }

    // Loses the level on question `question` by a wrong answer (the ones before answered
    // right) and waits until `next` is the top view.
    bool Lose(int level, int question, ViewType next, bool replay = false) {
        ClearViews();
        Frames(1);
        if (replay) {
            Data().SetUnlockLevel(level + 1);
            Data().SetCurrentLevel(level);
            Game().StartGame(TagType::Normal, GameMode::Normal, level, 0);
            Frames(1);
        } else if (!Play(level)) {
            return false;
        }
        for (int q = 0; q <= question; ++q) {
            auto* view = Screen();
            if (!view || !driver_->RunUntil([view] { return view->IsInteractable(); }, 5)) return false;
            if (q < question) {
                if (!TapOption(RightOption())) return false;
                if (!driver_->RunUntil([q] { return Game().CurrentQuestionIndex() != q; }, 5)) return false;
            } else if (!TapOption(WrongOption())) {
                return false;
            }
        }
        return driver_->RunUntil([next] { return TopView() == next; }, 3);
    }

    // A streak of `count` as the last result screen showed it.
    static void SetStreak(int count) {
        Streak().Fail();
        for (int i = 0; i < count; ++i) Streak().Win();
        Streak().UpdateUIWinningStreakCount();
        Streak().UpdateUIGroup();
    }

    // Lets the win screen run until its next-level button can be tapped and every gem landed.
    bool Finish(WinViewController* win) {
        if (!win) return false;
        return driver_->RunUntil(
            [win] { return Engine::TestDriver::CanTap(win->LevelButton()) && Player().GemCache() == 0; }, 20);
    }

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
