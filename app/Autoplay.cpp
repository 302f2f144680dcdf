#include "app/Autoplay.h"

#include <signal.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/AutoplayBot.h"
#include "app/AutoplayPopups.h"
#include "app/GameHarness.h"
#include "app/SimulatedLearner.h"
#include "engine/core/Paths.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "engine/core/Routine.h"
#include "engine/core/Settings.h"
#include "engine/prefs/PrefStore.h"
#include "engine/testing/TestDriver.h"
#include "game/GameScene.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/Category/CategoryConfig.h"
#include "game/Strategy/Category/CategoryManager.h"
#include "game/Strategy/Category/TagType.h"
#include "game/SystemManager.h"

namespace App {
namespace {

// The signal that asked the bot to stop, 0 while none did.
volatile std::sig_atomic_t stopSignal = 0;

// Does nothing but store the number, since little else is allowed inside a signal handler. The
// loop and the bot act on it later.
extern "C" void OnStopSignal(int signo) { stopSignal = signo; }

// Clears an earlier stop before the handlers go in, so that a new run does not end at once. The
// handlers stay installed, so a second signal does not kill the process during the quit either.
void CatchStopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Saves now, so that the line about to be printed is about what the store holds.
void Save() {
    if (auto* storage = Brindle::SystemManager::Storage()) storage->SaveStorageData();
}

// `level` counted from 1. A win moves the current level on, except on the last level, where the
// current level stays and the tag counts as complete.
bool StoreHoldsWin(Brindle::Strategy::Category::TagType tag, int level) {
    auto* player = Brindle::SystemManager::Player();
    if (!player) return false;
    const auto mode = Brindle::GameMode::Normal;
    if (player->GetCurrentLevel(tag, mode) >= level) return true;
    return player->IsAllLevelComplete(tag, mode) && player->GetCurrentLevel(tag, mode) == level - 1;
}

// The answers' share right over the window the measurements use, and where the ratings
// ended, per category.
void PrintLearning(const AutoplayBot& bot) {
    const auto& answers = bot.Answers();
    int counted = 0, right = 0;
    for (std::size_t i = 60; i < answers.size() && i < 300; ++i) {
        ++counted;
        right += answers[i].right ? 1 : 0;
    }
    std::printf("learner: %zu answers; questions 61-300: %d answers, %.1f%% right\n", answers.size(), counted,
                counted ? 100.0 * right / counted : 0.0);
    auto* system = Brindle::SystemManager::GameSystem();
    if (!system) return;
    const auto& ratings = system->Game().Learning().Ratings();
    for (const auto& [category, tags] : Brindle::Strategy::Category::CategoryConfig::CategoryMap()) {
        if (ratings.CategoryCount(category) == 0) continue;
        std::printf("rating %s: %.2f (%d answers)\n", std::string(Brindle::Strategy::Category::ToString(category)).c_str(),
                    ratings.CategoryRating(category), ratings.CategoryCount(category));
    }
}

}  // namespace

int RunAutoplay(const AutoplayOptions& options) {
    CatchStopSignals();
    auto tag = Brindle::Strategy::Category::TagType::Normal;
    if (!options.tag.empty()) {
        if (!Brindle::Strategy::Category::TryParse(options.tag, tag)) {
            std::fprintf(stderr, "autoplay: no practice tag is called %s\n", options.tag.c_str());
            return 2;
        }
        const auto& infos = Brindle::Strategy::Category::CategoryConfig::TagInfoMap();
        if (options.difficulty != 0 && (!infos.contains(tag) || !infos.at(tag).hasDifficulty)) {
            std::fprintf(stderr, "autoplay: %s offers no choice of difficulty\n", options.tag.c_str());
            return 2;
        }
        // A tag is played from the category layout of the home screen.
        Brindle::Strategy::Category::CategoryManager::ForcePractice();
    }
    std::optional<SimulatedLearner> learner;
    if (!options.botSkill.empty()) {
        SimulatedLearner parsed;
        std::string error;
        if (!SimulatedLearner::Parse(options.botSkill, parsed, error)) {
            std::fprintf(stderr, "autoplay: %s\n", error.c_str());
            return 2;
        }
        learner = parsed;
    }
    if (options.adaptive) {
        // Mixed practice starts from the practice home.
        Brindle::Strategy::Category::CategoryManager::ForcePractice();
        Brindle::Game::GameManager::SetMixedFixedDifficulty(options.difficulty);
    }
    Brindle::RegisterScreenTemplates();
    // The process's own launch, on the player's data directory.
    GameHarness harness("autoplay");
    harness.Boot({.dataDir = Engine::Paths::DataDir(), .waitForContent = false, .restart = false, .seed = std::nullopt});
    auto& driver = harness.Driver();
    AutoplayBot bot(driver, options.accuracy, options.seed, options.watchVideos);
    bot.SetStopFlag(&stopSignal);
    if (!options.adaptive) bot.SetTag(tag, options.difficulty);
    bot.SetLearner(learner);
    bot.SetAdaptive(options.adaptive);

    int played = 0, won = 0, lost = 0, status = 0;
    for (int n = 0; n < options.levels && !bot.StopRequested(); ++n) {
        auto result = bot.PlayLevel();
        if (!result) {
            if (n == 0 && !bot.StopRequested()) {
                std::fprintf(stderr, AutoplayPopups::ForcedUpdateUp()
                                         ? "autoplay: a forced update stands in the way (as it does for a player)\n"
                                         : "autoplay: neither the home screen nor a level came\n");
                status = 1;
            }
            break;
        }
        // A level stopped half way is not reported: the store keeps only finished ones.
        if (result->outcome == AutoplayBot::Outcome::Stopped) break;
        Save();
        ++played;
        // A store that fell back to memory holds nothing of the run: the line says so.
        const char* unsaved = Engine::Prefs::Store().InMemory() ? " (not saved: the preference store is in memory)" : "";
        switch (result->outcome) {
            case AutoplayBot::Outcome::Won:
                ++won;
                if (*unsaved) {
                    std::printf("level %d: won%s\n", result->level, unsaved);
                } else if (options.adaptive || StoreHoldsWin(tag, result->level)) {
                    std::printf("level %d: won\n", result->level);
                } else {
                    std::printf("level %d: won, but the stored progress does not show it\n", result->level);
                    status = 1;
                }
                break;
            case AutoplayBot::Outcome::Lost:
                ++lost;
                std::printf("level %d: lost at question %d%s\n", result->level, result->question, unsaved);
                break;
            case AutoplayBot::Outcome::Stuck:
                std::printf("level %d: stopped at question %d (no option could be tapped)\n", result->level,
                            result->question);
                status = 1;
                break;
            case AutoplayBot::Outcome::Stopped:
                break;
        }
        std::fflush(stdout);
        if (result->outcome == AutoplayBot::Outcome::Stuck) break;
    }

    const int signo = stopSignal;
    if (signo == 0 && !options.screenshot.empty() && !driver.Screenshot(options.screenshot)) {
        std::fprintf(stderr, "autoplay: screenshot '%s' could not be written\n", options.screenshot.c_str());
        status = 1;
    }
    // Quit the way a player does: the quit event saves every record.
    driver.Quit();
    driver.Frames(1);
    std::printf("autoplay: %d levels, %d won, %d lost, gems %d\n", played, won, lost,
                Brindle::SystemManager::Player()->GemBalance());
    if (learner || options.adaptive) PrintLearning(bot);
    if (Engine::Prefs::Store().InMemory()) {
        std::printf("autoplay: the preference store is in memory; nothing of this run is kept\n");
        status = status ? status : 1;
    }
    std::fflush(stdout);
    // Routines still waiting (a screen's sequence at the quit) end with the scene.
    Engine::Routines::Clear();
    if (signo != 0) {
        std::fprintf(stderr, "autoplay: stopped by %s after %d finished levels; the records are saved\n",
                     signo == SIGINT ? "SIGINT" : "SIGTERM", played);
        return 128 + signo;
    }
    return status;
}

}  // namespace App
