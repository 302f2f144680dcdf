/*
 * The game is run in one process by stepping a test driver and reaching the running systems
 * through SystemManager. Boot and Relaunch both end the previous run, settle the data directory
 * and hand over to Start, which creates the driver; stepping and tapping need that driver to
 * exist. Play, Answer and AnswerAll build on one another, and Win and Lose combine them into whole
 * levels. Waits are bounded in frames or game seconds, so a game that gets stuck gives false or
 * null.
 */
#include "app/GameHarness.h"

#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Workers.h"
#include "engine/testing/Relaunch.h"
#include "engine/testing/TestDriver.h"
#include "game/Game/GameSystemManager.h"
#include "game/GameScene.h"
#include "game/LaunchState.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/DailyReward/DailyRewardManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/SystemManager.h"
#include "game/UI/Game/GameTemplates.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/Result/WinViewController.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/ViewElementSystem.h"

namespace App {

using Brindle::GameMode;
using Brindle::Strategy::Category::TagType;
using Brindle::UI::Game::GameViewController;
using Brindle::UI::Result::WinViewController;

GameHarness::GameHarness(std::string name) : name_(std::move(name)) {}

// The run ends while all members still exist, so the records saved on quitting find the harness's
// folder in place; the folder goes afterwards.
GameHarness::~GameHarness() { ShutDown(); }

bool GameHarness::Boot(const Launch& launch) {
    ShutDown();
    if (launch.dataDir.empty()) {
        if (!folder_) folder_.emplace("brindle-" + name_);
        // Each Boot without a directory gets the next number, "1", then "2", so it never sees the
        // data of an earlier one. Relaunch skips this step and finds the player's records again.
        dataDir_ = folder_->path() / std::to_string(++launches_);
        std::filesystem::create_directories(dataDir_);
    } else {
        dataDir_ = launch.dataDir;
    }
    return Start(launch);
}

bool GameHarness::Relaunch(const Launch& launch) {
    ShutDown();
    if (!launch.dataDir.empty()) dataDir_ = launch.dataDir;
    return Start(launch);
}

// The order matters: the data directory is set first, then old state is reset, and only then does
// beforeScene run, so its settings are not wiped by the restart. Seeding comes after it, so random
// numbers drawn in beforeScene do not shift the scene's sequence.
bool GameHarness::Start(const Launch& launch) {
    Engine::Paths::SetDataDir(dataDir_.string());
    if (launch.restart) {
        Engine::RestartEngine();
        Brindle::ResetLaunchState();
    }
    if (launch.beforeScene) launch.beforeScene();
    if (launch.seed) Engine::Random::Seed(*launch.seed);
    // launch is captured by reference and is only guaranteed to live until Start returns, so this
    // function must not be run later than that.
    driver_ = std::make_unique<Engine::TestDriver>([this, &launch] {
        root_ = Brindle::BuildGameScene();
        if (launch.beforeFirstFrame) launch.beforeFirstFrame(root_);
    });
    Frames(1);
    // Without waiting for content the launch counts as loaded, so false can only come from
    // WaitForContent.
    bool loaded = true;
    if (launch.waitForContent) loaded = WaitForContent();
    if (launch.quiet) Quiet();
    return loaded;
}

void GameHarness::ShutDown() {
    // Makes a second call harmless, which Boot, Relaunch and the destructor rely on.
    if (!driver_) return;
    driver_->Quit();
    Engine::RestartEngine();
    driver_.reset();
    // The pointer belongs to the scene of the ended run and must not outlast it.
    root_ = nullptr;
}

bool GameHarness::WaitForContent() {
    auto& levels = Brindle::SystemManager::GameSystem()->Level();
    // At least two frames are run even if nothing reports loading yet, since loading may not have
    // begun at the first look.
    for (int i = 0; i < kContentWaitFrames && (levels.IsLoading() || i < 2); ++i) Frames(1);
    return levels.LoadedCollectionCount() > 0;
}

void GameHarness::ReadLessons() {
    using Brindle::Strategy::Guide::GuideType;
    auto& guide = Brindle::SystemManager::Strategy()->Guide();
    for (auto type : {GuideType::AddTimeItem, GuideType::HintItem, GuideType::Time, GuideType::Question,
                      GuideType::QuestionAndOptions}) {
        guide.GuideComplete(type);
    }
}

void GameHarness::Quiet() {
    ReadLessons();
    Brindle::SystemManager::Strategy()->DailyReward().DailyRewardData().SetIsCanShowPopup(false);
    Brindle::SystemManager::Storage()->UserData().Rate().SetIsRateShown(true);
}

void GameHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Waiting for the workers first keeps a frame's outcome from depending on how fast the
        // threads happen to be. Seconds and RunUntil go straight to the driver without this step.
        Engine::Workers::WaitIdle();
        driver_->Frames(1);
    }
}

void GameHarness::Seconds(double seconds) { driver_->Seconds(seconds); }

bool GameHarness::RunUntil(const std::function<bool()>& condition, double seconds) {
    return driver_->RunUntil(condition, seconds);
}

bool GameHarness::TryGetTopView(ViewType& type) {
    type = ViewType::Loading;
    // Current is tested first, so this can be asked before the game's systems exist.
    auto* ui = Brindle::SystemManager::Current() ? Brindle::SystemManager::UI() : nullptr;
    return ui && ui->View().TryGetTopViewType(type);
}

// Loading is also the answer when there is no view; TryGetTopView tells the two apart.
GameHarness::ViewType GameHarness::TopView() {
    ViewType type = ViewType::Loading;
    TryGetTopView(type);
    return type;
}

Brindle::UI::View::ViewElementController* GameHarness::CurrentView() {
    auto* ui = Brindle::SystemManager::Current() ? Brindle::SystemManager::UI() : nullptr;
    return ui ? ui->View().CurrentViewElementController() : nullptr;
}

void GameHarness::ClearViews() {
    auto& views = Brindle::SystemManager::UI()->View();
    while (views.TryQuitView(true)) {
    }
}

Brindle::Game::GameManager& GameHarness::Game() { return Brindle::SystemManager::GameSystem()->Game(); }

Brindle::Storage::LevelData& GameHarness::Data() {
    return Brindle::SystemManager::Player()->GetLevelData(TagType::Normal, GameMode::Normal);
}

GameViewController* GameHarness::Play(int level, int question, bool replay) {
    // For a replay of level 5, level 6 is unlocked while 5 is current, so 5 counts as already won;
    // otherwise 5 is itself the newest unlocked level.
    Data().SetUnlockLevel(replay ? level + 1 : level);
    Data().SetCurrentLevel(level);
    Game().StartGame(TagType::Normal, GameMode::Normal, level, question);
    Frames(1);
    auto* view = Top<GameViewController>();
    if (!view || !RunUntil([view] { return view->IsInteractable(); }, 3)) return nullptr;
    return view;
}

int GameHarness::Option(bool right) {
    const auto& options = Game().Options();
    for (std::size_t i = 0; i < options.size(); ++i) {
        // Wrong options whose text is "{Empty}" are skipped. With a wrong "{Empty}", a right "12"
        // and a wrong "7", right gives 1 and wrong gives 2.
        if (options[i].isAnswer == right && (right || options[i].text != "{Empty}")) return static_cast<int>(i);
    }
    return -1;
}

bool GameHarness::TapOption(int index) {
    auto* view = Top<GameViewController>();
    return view && driver_->Tap(view->gameObject()->Find(Brindle::UI::Game::GameTemplates::OptionButtonPath(index)));
}

bool GameHarness::Answer(bool right) {
    auto* view = Top<GameViewController>();
    if (!view || !RunUntil([view] { return view->IsInteractable(); }, 5)) return false;
    // The option is picked after the wait, so it comes from the question on screen by then.
    return TapOption(Option(right));
}

bool GameHarness::AnswerAll() {
    for (int guard = 0; guard < 10; ++guard) {
        const int question = Game().CurrentQuestionIndex();
        // Read before the tap, because answering can move the index on. With three questions, 0
        // and 1 wait for the index to change, and 2 returns as soon as it is tapped. The guard
        // allows ten answers at most.
        const bool last = question == Game().QuestionCount() - 1;
        if (!Answer(true)) return false;
        if (last) return true;
        if (!RunUntil([question] { return Game().CurrentQuestionIndex() != question; }, 5)) return false;
    }
    return false;
}

WinViewController* GameHarness::Win(int level, bool replay) {
    ClearViews();
    Frames(1);
    if (!Play(level, 0, replay) || !AnswerAll()) return nullptr;
    WinViewController* win = nullptr;
    // The condition stores the screen it finds, so win stays null if the time runs out.
    RunUntil([&] { return (win = Top<WinViewController>()) != nullptr; }, 3);
    return win;
}

bool GameHarness::Finish(WinViewController* win, bool declineVideoGift) {
    return win && RunUntil(
                      [this, win, declineVideoGift] {
                          // The gift is declined inside the condition because its button may
                          // become tappable only some frames into the wait.
                          if (declineVideoGift && Engine::TestDriver::CanTap(win->NoButton())) {
                              driver_->Tap(win->NoButton());
                          }
                          return Engine::TestDriver::CanTap(win->LevelButton()) &&
                                 Brindle::SystemManager::Player()->GemCache() == 0;
                      },
                      20);
}

bool GameHarness::Lose(int level, int question, ViewType next, bool replay) {
    ClearViews();
    Frames(1);
    if (!Play(level, 0, replay)) return false;
    // Play starts at question 0, so q matches the current index: losing on question 2 answers 0
    // and 1 right and then 2 wrong.
    for (int q = 0; q < question; ++q) {
        if (!Answer(true) || !RunUntil([q] { return Game().CurrentQuestionIndex() != q; }, 5)) return false;
    }
    if (!Answer(false)) return false;
    return RunUntil([next] { return TopView() == next; }, 3);
}

void GameHarness::SetStreak(int count) {
    auto& streak = Brindle::SystemManager::Strategy()->WinningStreak();
    // The old streak is broken first, so that only the wins below count.
    streak.Fail();
    for (int i = 0; i < count; ++i) streak.Win();
    streak.UpdateUIWinningStreakCount();
    streak.UpdateUIGroup();
}

bool GameHarness::FindQuestion(const std::function<bool(const Brindle::Core::Question&)>& match, int& level,
                               int& question) {
    const Brindle::Core::LevelCollection* collection = nullptr;
    auto& levels = Brindle::SystemManager::GameSystem()->Level();
    // If the English collection is not there, level and question are left untouched.
    if (!levels.TryGetLevelCollection(GameFramework::Localization::Language::English, TagType::Normal, collection)) {
        return false;
    }
    return Brindle::Game::LevelCollectionManager::FindQuestion(
        *collection, match, level, question, Brindle::SystemManager::Localization()->GetLevelCount(TagType::Normal));
}

}  // namespace App
