#include "app/AutoplayBot.h"

#include "app/AutoplayLook.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"
#include "engine/net/Http.h"
#include "engine/testing/TestDriver.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/Player/PlayerManager.h"
#include "game/SystemManager.h"
#include "game/UI/Game/GameTemplates.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/Game/OptionButton.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Strategy/StrategyManager.h"
#include "game/UI/Category/CategoryDifficultySelectViewController.h"
#include "game/UI/Category/CategoryDifficultySelectViewTemplate.h"
#include "game/UI/Home/HomeSelectContent.h"
#include "game/UI/Home/HomeViewController.h"
#include "game/UI/Result/FailedViewController.h"
#include "game/UI/Result/RecoveryViewController.h"
#include "game/UI/Result/WinViewController.h"
#include "game/UI/Settings/AllCompleteViewController.h"
#include "game/UI/Settings/PauseViewController.h"
#include "game/UI/Settings/PauseViewTemplate.h"
#include "game/UI/FloatUI/FloatUILayerController.h"
#include "game/UI/Home/HomeViewTemplate.h"
#include "game/UI/Progress/ProgressViewController.h"
#include "game/Ads/AdsController.h"
#include "game/UI/Ads/AdsPresenter.h"
#include "game/UI/Ads/HouseAdCard.h"

namespace App {
namespace {

using Brindle::UI::Game::OptionButton;
using Engine::GameObject;
using Engine::TestDriver;

// The first active object of this name below `root`, depth first.
GameObject* FindNamed(GameObject* root, std::string_view name) {
    // The root itself is never a match. An inactive or dying child is skipped with everything
    // below it.
    if (!root || !root->activeInHierarchy()) return nullptr;
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        GameObject* c = root->child(i);
        if (!c->activeInHierarchy() || c->IsDestroying()) continue;
        if (c->name() == name) return c;
        if (auto* found = FindNamed(c, name)) return found;
    }
    return nullptr;
}

using Look::FindLive;

// Null both when there is no home screen and when its button is not active.
GameObject* HomePlayButton() {
    auto* home = FindLive<Brindle::UI::View::HomeViewController>();
    return home ? FindNamed(home->gameObject(), "Play") : nullptr;
}

// The options a player could tap now (placeholders and removed ones excluded).
std::vector<OptionButton*> TappableOptions() {
    static std::uint64_t seenAt = 0;
    static std::vector<OptionButton*> out;
    if (seenAt == Look::Moment()) return out;
    seenAt = Look::Moment();
    out.clear();
    // A lesson is read and closed first, even when it lifts an option.
    if (AutoplayPopups::LessonUp()) return out;
    for (auto* game : Engine::Scene::Root()->GetComponentsInChildren<Brindle::UI::Game::GameViewController>()) {
        if (game->IsDestroying()) continue;
        for (auto* o : game->gameObject()->GetComponentsInChildren<OptionButton>()) {
            if (o->Enable() && !o->IsPlaceholder() && Look::CanTap(o->gameObject())) out.push_back(o);
        }
    }
    return out;
}

// Neither helper checks for null, so both need the game's systems to be up. PlayLevel uses them
// only after ReachLevel has succeeded.
Brindle::Game::GameManager& Game() { return Brindle::SystemManager::GameSystem()->Game(); }
Brindle::Player::PlayerManager& Player() { return *Brindle::SystemManager::Player(); }

// Taps the object if a tap would reach it now.
bool TapIfReady(TestDriver& driver, GameObject* object) {
    if (!object || !Look::CanTap(object)) return false;
    return driver.Tap(object);
}

}  // namespace

// Equal seeds give equal draws, so a run can be repeated.
AutoplayBot::AutoplayBot(TestDriver& driver_, double accuracy_, std::uint64_t seed, bool watchVideos_)
    : driver(driver_), accuracy(accuracy_), random(seed), watchVideos(watchVideos_), popups(driver_) {}

// Work on the worker threads finishes before every frame, so the run does not depend on how
// fast the machine is (on the virtual clock a slow parse would otherwise take no game time at
// all, and an SDK callback would come at a different frame).
bool AutoplayBot::RunUntil(const std::function<bool()>& condition, double seconds, const std::function<bool()>& stop,
                           bool waitsForNetwork) {
    const double end = Engine::Time::time() + seconds;
    // Network time-outs count real seconds while the frames here run far faster than that, so
    // a wait for a screen that the network holds up (the loading screen's update check) also
    // lasts as long in real time as a request may take before it gives up.
    const double realEnd = Engine::NetworkClock::Now() + (waitsForNetwork ? kNetworkWaitSeconds : 0.0);
    for (;;) {
        HandleAds();
        popups.Handle();
        if (condition()) return true;
        if (stop()) return false;
        if (Engine::Time::time() >= end - 1e-9 && Engine::NetworkClock::Now() >= realEnd) return false;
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
    if (!Look::CanTap(card->CloseButton())) return;
    if (card->IsRewarded() && card->IsRewardEarned()) ++videosWatched;
    driver.Tap(card->CloseButton());
}

bool AutoplayBot::WatchVideo() {
    auto* game = FindLive<Brindle::UI::Game::GameViewController>();
    auto* ads = Brindle::SystemManager::Ads();
    auto* button = game ? game->GetRewardVideoButton() : nullptr;
    if (!button || !ads || !ads->IsRewardVideoLoaded() || !Look::CanTap(button->gameObject())) return false;
    driver.Tap(button->gameObject());
    // Until the ad has come and gone (HandleAds closes it after the reward).
    const std::function<bool()> stop = [this] { return StopRequested(); };
    auto presenter = [] { return Brindle::UI::Ads::AdsPresenter::Live(); };
    RunUntil([&] { return presenter() && presenter()->Current(); }, 5, stop);
    RunUntil([&] { return !presenter() || !presenter()->Current(); }, 60, stop);
    return true;
}

bool AutoplayBot::WaitForHome(double seconds) {
    return RunUntil([] { return Look::CanTap(HomePlayButton()); }, seconds, [this] { return StopRequested(); },
                    true);
}

bool AutoplayBot::ReachLevel() {
    // Each screen counts once, however many frames it stands there.
    const void* counted = nullptr;
    auto count = [&](const void* screen, int& kind) {
        if (screen == counted) return;
        counted = screen;
        ++kind;
    };
    auto step = [&]() {
        if (!TappableOptions().empty()) return true;
        namespace Ui = Brindle::UI;
        if (auto* pause = FindLive<Ui::Settings::PauseViewController>()) {
            count(pause, met.pause);
            TapIfReady(driver, pause->gameObject()->Find(Ui::Settings::PauseViewTemplate::kResumePath));
        } else if (auto* win = FindLive<Ui::Result::WinViewController>()) {
            count(win, met.win);
            // The gift that needs no video first, then on.
            if (!TapIfReady(driver, win->NoButton())) TapIfReady(driver, win->LevelButton());
        } else if (auto* recovery = FindLive<Ui::Result::RecoveryViewController>()) {
            count(recovery, met.recovery);
            TapIfReady(driver, recovery->NoButton());
        } else if (auto* failed = FindLive<Ui::Result::FailedViewController>()) {
            count(failed, met.failed);
            TapIfReady(driver, failed->TryAgainButton());
        } else if (auto* done = FindLive<Ui::Settings::AllCompleteViewController>()) {
            count(done, met.allComplete);
            TapIfReady(driver, done->HomeButton());
        } else if (StepProgress()) {
        } else if (adaptive) {
            StepMixedHome();
        } else if (auto* select = FindLive<Ui::Category::CategoryDifficultySelectViewController>()) {
            (void)select;
            StepDifficulty();
        } else if (tag != Brindle::Strategy::Category::TagType::Normal) {
            StepTagHome();
        } else if (auto* play = HomePlayButton()) {
            if (TapIfReady(driver, play)) ++met.home;
        }
        return !TappableOptions().empty();
    };
    return RunUntil(step, 60, [this] { return StopRequested(); }, true);
}

bool AutoplayBot::FinishWin() {
    auto done = [] {
        auto* win = FindLive<Brindle::UI::Result::WinViewController>();
        if (!win) return false;
        // A gift offered with a button is taken the free way.
        if (Look::CanTap(win->NoButton())) return false;
        return Look::CanTap(win->LevelButton()) && Player().GemCache() == 0;
    };
    auto takeGift = [this, &done] {
        if (auto* win = FindLive<Brindle::UI::Result::WinViewController>()) TapIfReady(driver, win->NoButton());
        return done();
    };
    return RunUntil(takeGift, 30, [this] { return StopRequested(); });
}

void AutoplayBot::PauseAndResume() {
    auto* game = FindLive<Brindle::UI::Game::GameViewController>();
    if (!game) return;
    if (!TapIfReady(driver, game->gameObject()->Find(Brindle::UI::Game::GameTemplates::kPauseButtonPath))) return;
    const std::function<bool()> stop = [this] { return StopRequested(); };
    auto resumed = [this] {
        auto* pause = FindLive<Brindle::UI::Settings::PauseViewController>();
        // No pause screen counts as resumed, which also ends the wait at once if the tap never
        // opened one.
        if (!pause) return true;
        TapIfReady(driver, pause->gameObject()->Find(Brindle::UI::Settings::PauseViewTemplate::kResumePath));
        return false;
    };
    if (FindLive<Brindle::UI::Settings::PauseViewController>()) ++met.pause;
    RunUntil(resumed, 10, stop);
    // The options need a moment to become tappable again, and PlayLevel goes on to the questions
    // next.
    RunUntil([] { return !TappableOptions().empty(); }, 10, stop);
}

bool AutoplayBot::StepProgress() {
    if (FindLive<Brindle::UI::Progress::ProgressViewController>()) {
        if (!progressSeen) {
            progressSeen = true;
            ++met.progress;
        }
        // Back, the way it came, once the page stands.
        auto* floatUI = Brindle::UI::FloatUI::FloatUILayerController::Instance();
        if (floatUI) TapIfReady(driver, FindNamed(floatUI->gameObject(), "Back"));
        return true;
    }
    if (progressSeen) return false;
    auto* home = FindLive<Brindle::UI::View::HomeViewController>();
    if (!home) return false;
    auto* button = home->gameObject()->Find(Brindle::UI::View::HomeViewTemplate::kProgressPath);
    if (!TestDriver::CanTap(button)) return false;
    TapIfReady(driver, button);
    return true;
}

void AutoplayBot::StepMixedHome() {
    auto* home = FindLive<Brindle::UI::View::HomeViewController>();
    auto* strategy = Brindle::SystemManager::Strategy();
    if (!home || !strategy) return;
    // Every tag's questions first: a level drawn before they are in would draw from few.
    if (strategy->Category().Collections().IsLoading()) return;
    if (TapIfReady(driver, home->gameObject()->Find(Brindle::UI::View::HomeViewTemplate::kMixedPath))) ++met.home;
}

void AutoplayBot::StepTagHome() {
    using Brindle::UI::View::HomeSelectContent;
    auto* home = FindLive<Brindle::UI::View::HomeViewController>();
    auto* select = home ? home->SelectContent() : nullptr;
    auto* strategy = Brindle::SystemManager::Strategy();
    if (!select || !strategy) return;
    auto& category = strategy->Category();
    // The tag's questions come a moment after home does.
    const Brindle::Core::LevelCollection* collection = nullptr;
    if (!category.Collections().TryGetLevelCollection(Brindle::SystemManager::Localization()->CurrentLanguage(), tag,
                                                      collection)) {
        return;
    }
    auto* root = home->gameObject();
    if (auto* button = select->FindTagButton(tag)) {
        if (select->IsExpand()) {
            TapIfReady(driver, root->Find(HomeSelectContent::kHeaderPath));
        } else if (difficulty != 0 && !difficultyDone && category.GetTagInfos(tag).hasDifficulty) {
            TapIfReady(driver, button->Find("Edit"));
        } else if (TapIfReady(driver, button)) {
            ++met.home;
        }
        return;
    }
    // Another category is shown: open the list and choose the tag's.
    if (!select->IsExpand()) {
        TapIfReady(driver, root->Find(HomeSelectContent::kHeaderPath));
        return;
    }
    for (const auto& [type, tags] : category.GetUsedCategorys()) {
        if (std::find(tags.begin(), tags.end(), tag) == tags.end()) continue;
        TapIfReady(driver, select->FindCategoryButton(type));
        return;
    }
}

// Makes one change per call and reads the ticks again on the next. For difficulty 2 the wanted
// index is 1: with 0 and 2 ticked, three calls tap 1, 0 and 2, and the fourth goes on to Play.
void AutoplayBot::StepDifficulty() {
    using Brindle::UI::Category::CategoryDifficultySelectViewController;
    using Brindle::UI::Category::CategoryDifficultySelectViewTemplate;
    auto* view = FindLive<CategoryDifficultySelectViewController>();
    if (!view) return;
    auto* root = view->gameObject();
    if (difficulty != 0 && !difficultyDone) {
        const int wanted = difficulty - 1;
        auto tap = [&](int index) {
            TapIfReady(driver, root->Find(std::string(CategoryDifficultySelectViewTemplate::kDifficultyPrefix) +
                                          std::to_string(index)));
        };
        // The wanted one first, so that the others may be unticked.
        if (!view->Selected(wanted)) {
            tap(wanted);
            return;
        }
        for (int i = 0; i < CategoryDifficultySelectViewController::kDifficultyCount; ++i) {
            if (i != wanted && view->Selected(i)) {
                tap(i);
                return;
            }
        }
        // Set only when the wanted index alone is ticked. Later calls skip the ticks and just try
        // Play.
        difficultyDone = true;
    }
    TapIfReady(driver, root->Find(CategoryDifficultySelectViewTemplate::kPlayPath));
}

std::optional<AutoplayBot::Result> AutoplayBot::PlayLevel() {
    const std::function<bool()> stop = [this] { return StopRequested(); };
    const std::function<bool()> never = [] { return false; };
    if (!ReachLevel()) return std::nullopt;

    Result result;
    result.level = Game().CurrentLevelIndex() + 1;
    if (pauseOnce) {
        pauseOnce = false;
        PauseAndResume();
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
        double p = accuracy;
        const auto questionTag = Game().QuestionTag(asked);
        const auto& questions = Game().GetLevelQuestions();
        const int difficulty = asked < static_cast<int>(questions.size())
                                   ? questions[static_cast<std::size_t>(asked)].info.difficulty
                                   : 1;
        if (learner) p = learner->Chance(questionTag, difficulty);
        const bool answersRight = chance(random) < p;
        if (learner) learner->Learn(questionTag);
        if (!wrong.empty() && (!right || !answersRight)) {
            pick = wrong[static_cast<std::size_t>(random() % wrong.size())];
        }
        if (!pick) break;
        const bool isRight = pick->Option().isAnswer;
        answers.push_back({isRight, p, questionTag, difficulty});
        driver.Tap(pick->gameObject());
        if (!isRight) {
            lostByTap = true;
            break;
        }
        // The next question comes after its transition.
        RunUntil([&] { return stopped || Game().CurrentQuestionIndex() != asked; }, 10, stop);
        if (StopRequested()) break;
    }
    Game().OnGameStop().Remove(listener);
    // A win is over once its screen has paid every gift; every granted gem lands before the
    // bot moves on (also after a stop: the quit that follows saves them either way).
    bool finished = true;
    if (stopped && won) finished = FinishWin();
    RunUntil([] { return Player().GemCache() == 0; }, 15, stopped ? never : stop);

    if (!stopped && StopRequested()) {
        result.outcome = Outcome::Stopped;
    } else if (stopped) {
        result.outcome = won ? Outcome::Won : Outcome::Lost;
        if (won && !finished && !StopRequested()) result.outcome = Outcome::Stuck;
    } else if (lostByTap) {
        result.outcome = Outcome::Lost;
    }
    return result;
}

}  // namespace App
