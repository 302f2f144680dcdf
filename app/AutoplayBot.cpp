#include "app/AutoplayBot.h"

#include <string_view>
#include <vector>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/core/Scene.h"
#include "engine/testing/TestDriver.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Player/PlayerManager.h"
#include "game/SystemManager.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/Game/OptionButton.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/Ads/AdsController.h"
#include "game/UI/Ads/AdsPresenter.h"
#include "game/UI/Ads/HouseAdCard.h"

namespace App {
namespace {

using Engine::GameObject;
using Engine::TestDriver;
using Brindle::UI::Game::OptionButton;

// The first active object of this name below `root`, depth first.
GameObject* FindNamed(GameObject* root, std::string_view name) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        GameObject* c = root->child(i);
        if (!c->activeInHierarchy() || c->IsDestroying()) continue;
        if (c->name() == name) return c;
        if (auto* found = FindNamed(c, name)) return found;
    }
    return nullptr;
}

template <typename T>
T* FindLive() {
    auto* c = Engine::Scene::Root()->GetComponentInChildren<T>();
    return (c && !c->IsDestroying()) ? c : nullptr;
}

GameObject* HomePlayButton() {
    auto* home = FindLive<Brindle::UI::View::HomeViewController>();
    return home ? FindNamed(home->gameObject(), "Play") : nullptr;
}

// The options a player could tap now (placeholders and removed ones excluded).
std::vector<OptionButton*> TappableOptions() {
    std::vector<OptionButton*> out;
    auto* game = FindLive<Brindle::UI::Game::GameViewController>();
    // A lesson is read and closed first, even when it lifts an option.
    if (!game || AutoplayPopups::LessonUp()) return out;
    for (auto* o : game->gameObject()->GetComponentsInChildren<OptionButton>()) {
        if (o->Enable() && !o->IsPlaceholder() && TestDriver::CanTap(o->gameObject())) out.push_back(o);
    }
    return out;
}

Brindle::Game::GameManager& Game() { return Brindle::SystemManager::GameSystem()->Game(); }
Brindle::Player::PlayerManager& Player() { return *Brindle::SystemManager::Player(); }

}  // namespace

AutoplayBot::AutoplayBot(TestDriver& driver_, double accuracy_, std::uint64_t seed, bool watchVideos_)
    : driver(driver_), accuracy(accuracy_), random(seed), watchVideos(watchVideos_), popups(driver_) {}

// Work on the worker threads finishes before every frame, so the run does not depend on how
// fast the machine is (on the virtual clock a slow parse would otherwise take no game time at
// all, and an SDK callback would come at a different frame).
bool AutoplayBot::RunUntil(const std::function<bool()>& condition, double seconds, const std::function<bool()>& stop) {
    const double end = Engine::Time::time() + seconds;
    for (;;) {
        HandleAds();
        popups.Handle();
        if (condition()) return true;
        if (Engine::Time::time() >= end - 1e-9 || stop()) return false;
        Engine::Workers::WaitIdle();
        driver.Frames(1);
    }
}

void AutoplayBot::HandleAds() {
    auto* presenter = Brindle::UI::Ads::AdsPresenter::Live();
    auto* card = presenter ? presenter->Current() : nullptr;
    if (!card) return;
    // A rewarded ad the bot asked for is watched to the end; any other is closed at once.
    if (card->IsRewarded() && watchVideos && !card->IsRewardEarned()) return;
    if (!TestDriver::CanTap(card->CloseButton())) return;
    if (card->IsRewarded() && card->IsRewardEarned()) ++videosWatched;
    driver.Tap(card->CloseButton());
}

bool AutoplayBot::WatchVideo() {
    auto* game = FindLive<Brindle::UI::Game::GameViewController>();
    auto* ads = Brindle::SystemManager::Ads();
    auto* button = game ? game->GetRewardVideoButton() : nullptr;
    if (!button || !ads || !ads->IsRewardVideoLoaded() || !TestDriver::CanTap(button->gameObject())) return false;
    driver.Tap(button->gameObject());
    // Until the ad has come and gone (HandleAds closes it after the reward).
    const std::function<bool()> stop = [this] { return StopRequested(); };
    auto presenter = [] { return Brindle::UI::Ads::AdsPresenter::Live(); };
    RunUntil([&] { return presenter() && presenter()->Current(); }, 5, stop);
    RunUntil([&] { return !presenter() || !presenter()->Current(); }, 60, stop);
    return true;
}

bool AutoplayBot::WaitForHome(double seconds) {
    return RunUntil([] { return TestDriver::CanTap(HomePlayButton()); }, seconds, [this] { return StopRequested(); });
}

std::optional<AutoplayBot::Result> AutoplayBot::PlayLevel() {
    // A first-time player is taken into the first level without a tap.
    const std::function<bool()> stop = [this] { return StopRequested(); };
    const std::function<bool()> never = [] { return false; };
    auto ready = [] { return TestDriver::CanTap(HomePlayButton()) || !TappableOptions().empty(); };
    if (!RunUntil(ready, 60, stop)) return std::nullopt;

    Result result;
    if (TappableOptions().empty()) {
        result.level = Player().GetCurrentLevel(Brindle::Strategy::Category::TagType::Normal, Brindle::GameMode::Normal) + 1;
        driver.Tap(HomePlayButton());
    } else {
        result.level = Game().CurrentLevelIndex() + 1;
    }

    bool stopped = false, won = false;
    auto listener = Game().OnGameStop().Add([&](bool w) {
        stopped = true;
        won = w;
    });
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    bool lostByTap = false;
    bool videoTried = !watchVideos;
    while (!stopped) {
        if (!RunUntil([&] { return stopped || !TappableOptions().empty(); }, 40, stop) || stopped) break;
        if (!videoTried) {
            videoTried = true;
            if (WatchVideo()) continue;
        }
        const int asked = Game().CurrentQuestionIndex();
        result.question = asked + 1;
        OptionButton* right = nullptr;
        std::vector<OptionButton*> wrong;
        for (auto* o : TappableOptions()) {
            if (o->Option().isAnswer) {
                right = o;
            } else {
                wrong.push_back(o);
            }
        }
        OptionButton* pick = right;
        if (!wrong.empty() && (!right || chance(random) >= accuracy)) {
            pick = wrong[static_cast<std::size_t>(random() % wrong.size())];
        }
        if (!pick) break;
        const bool isRight = pick->Option().isAnswer;
        driver.Tap(pick->gameObject());
        if (!isRight) {
            lostByTap = true;
            break;
        }
        // The next question comes after its transition.
        RunUntil([&] { return stopped || Game().CurrentQuestionIndex() != asked; }, 10, stop);
        if (StopRequested()) break;
    }
    // Every granted gem lands before the bot moves on (also after a stop: the quit that
    // follows saves them either way).
    RunUntil([] { return Player().GemCache() == 0; }, 15, stopped ? never : stop);
    if (!StopRequested()) driver.Seconds(0.5);
    Game().OnGameStop().Remove(listener);

    if (!stopped && StopRequested()) {
        result.outcome = Outcome::Stopped;
    } else if (stopped) {
        result.outcome = won ? Outcome::Won : Outcome::Lost;
    } else if (lostByTap) {
        result.outcome = Outcome::Lost;
    }
    return result;
}

}  // namespace App
