#include "app/Tour.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "FrameworkTools/DateTime.h"
#include "app/GameHarness.h"
#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Ads.h"
#include "engine/resources/Templates.h"
#include "engine/testing/TestDriver.h"
#include "engine/testing/TextAudit.h"
#include "game/Ads/Push/PushManager.h"
#include "game/Game/GameManager.h"
#include "game/Game/GameSystemManager.h"
#include "game/GameScene.h"
#include "game/Localization/LocalizationSystem.h"
#include "game/Player/PlayerManager.h"
#include "game/Storage/StorageSystem.h"
#include "game/Strategy/DailyReward/DailyRewardManager.h"
#include "game/Strategy/StrategyManager.h"
#include "game/Strategy/WinningStreak/WinningStreakManager.h"
#include "game/SystemManager.h"
#include "game/Test/TestController.h"
#include "game/Tools/LabelStyle.h"
#include "game/Tools/Palette.h"
#include "game/UI/Ads/AdsPreview.h"
#include "game/UI/Category/CategoryDifficultySelectViewController.h"
#include "game/UI/Game/GameTemplates.h"
#include "game/UI/Game/GameViewController.h"
#include "game/UI/Result/RecoveryViewController.h"
#include "game/UI/Result/WinViewController.h"
#include "game/UI/UISystemManager.h"
#include "game/UI/View/RateViewTemplate.h"
#include "game/UI/View/ViewElementSystem.h"

namespace App {
namespace {

namespace fs = std::filesystem;
using Brindle::GameMode;
using Brindle::Strategy::Category::TagType;
using Brindle::Strategy::Guide::GuideType;
using Brindle::UI::Game::GameTemplates;
using Brindle::UI::Game::GameViewController;
using Brindle::UI::Result::WinViewController;
using Brindle::UI::View::ViewType;

// The harness's helpers under the short names the stages use.
ViewType TopView() { return GameHarness::TopView(); }
template <typename T>
T* Top() {
    return GameHarness::Top<T>();
}
Brindle::Game::GameManager& Game() { return GameHarness::Game(); }
Brindle::Storage::LevelData& Data() { return GameHarness::Data(); }

// The game harness, with the pictures and the tour's way of playing: every level opened on
// an empty view stack, gifts offered with a video taken without one.
class Tour : public GameHarness {
public:
    // Every launch finds the language the command line named, as the first did.
    explicit Tour(fs::path out)
        : GameHarness("tour"),
          out_(std::move(out)),
          language_(Brindle::Localization::LocalizationSystem::GetFirstStartLanguage()) {}

    int failures() const { return failures_; }
    int written() const { return written_; }
    int textFaults() const { return textFaults_; }

    // A launch: on a data directory of its own unless `again` (the same player launching again).
    // `settle`: until the levels are loaded (the loading screen is then gone).
    bool Boot(bool again = false, bool settle = true) {
        const Launch launch{
            .waitForContent = settle,
            .beforeScene = [this] { Brindle::Localization::LocalizationSystem::SetFirstStartLanguage(language_); }};
        return again ? Relaunch(launch) : GameHarness::Boot(launch);
    }

    // The level on the game screen at a question, as the newest unlocked one.
    GameViewController* Play(int level, int question = 0) {
        ClearViews();
        Frames(1);
        return GameHarness::Play(level, question);
    }
    bool TapOption(bool right) { return Answer(right); }
    bool Finish(WinViewController* win) { return GameHarness::Finish(win, true); }
    // Loses the level on its first question; true once `next` is on top.
    bool Lose(int level, ViewType next) { return GameHarness::Lose(level, 0, next); }

    // Writes DIR/<name>.png when `view` (if any) is on top; says why not otherwise.
    void Shot(const std::string& name, std::optional<ViewType> view) {
        if (view && TopView() != *view) {
            Fail(name, "the " + std::string(Brindle::UI::View::ToString(*view)) + " view did not come (" +
                           std::string(Brindle::UI::View::ToString(TopView())) + " is on top)");
            return;
        }
        const fs::path file = out_ / (name + ".png");
        // Half the canvas on each side, as large as the README ever shows them.
        const auto write = Driver().SavePicture(file.string(), kShrink);
        if (write == Engine::TestDriver::PictureWrite::Failed) {
            Fail(name, "the picture could not be written");
            return;
        }
        ++written_;
        std::printf("tour: %s%s\n", file.string().c_str(),
                    write == Engine::TestDriver::PictureWrite::Unchanged ? " (unchanged)" : "");
        std::fflush(stdout);
        Audit(name);
    }
    // Every text of the picture can be read: large enough, inside its place, clear of the
    // others, and in contrast with what lies behind it.
    void Audit(const std::string& name) {
        const auto texts = Engine::TextAudit::Shown();
        auto faults = Engine::TextAudit::CheckLayout(texts, Brindle::Tools::LabelStyle::kMinReadableSize);
        const auto contrast =
            Engine::TextAudit::CheckContrast(Driver().frontend(), texts, Brindle::Tools::Palette::kMinTextContrast);
        faults.insert(faults.end(), contrast.begin(), contrast.end());
        for (const auto& fault : faults) {
            ++textFaults_;
            std::printf("tour: %s: %s\n", name.c_str(), fault.c_str());
        }
        std::fflush(stdout);
    }
    void Fail(const std::string& name, const std::string& why) {
        ++failures_;
        std::printf("tour: %s: %s\n", name.c_str(), why.c_str());
        std::fflush(stdout);
    }

private:
    static constexpr int kShrink = 2;
    fs::path out_;
    std::optional<GameFramework::Localization::Language> language_;
    int failures_ = 0;
    int written_ = 0;
    int textFaults_ = 0;
};

// Each stage launches the game afresh; a stage that cannot reach a screen says so and the
// tour goes on.

void LoadingHomeAndGame(Tour& t) {
    // The first launch goes on into play by itself; a later one shows the loading screen,
    // then stays home.
    if (!t.Boot()) return t.Fail("Loading", "the levels did not load");
    t.RunUntil([] { return TopView() == ViewType::Game || TopView() == ViewType::Home; }, 10);
    Tour::Quiet();
    t.Boot(true, false);
    // The logo has moved up and the bar is on its way (content already on disk loads within
    // the screen's own animation, which ends at about 1.25 s).
    t.RunUntil([] { return Engine::Time::time() >= 0.95; }, 3);
    t.Shot("Loading", ViewType::Loading);
    t.RunUntil([] { return TopView() == ViewType::Home; }, 10);
    t.Frames(30);
    t.Shot("Home", ViewType::Home);

    if (t.Play(0)) {
        t.Seconds(1);
        t.Shot("Game", ViewType::Game);
    }
    int level = 0, question = 0;
    if (Tour::FindQuestion([](const Brindle::Core::Question& q) { return !q.info.image.empty(); }, level, question) &&
        t.Play(level, question)) {
        t.Seconds(3);
        t.Shot("Game-picture", ViewType::Game);
    }
    const auto noEmpty = [](const Brindle::Core::Question& q) {
        for (auto& o : q.options) {
            if (o.text == "{Empty}") return false;
        }
        return true;
    };
    if (Tour::FindQuestion(noEmpty, level, question) && t.Play(level, question)) {
        t.Driver().Tap(Top<GameViewController>()->gameObject()->Find(GameTemplates::kHintButtonPath));
        t.Seconds(2);
        t.Shot("Game-hint", ViewType::Game);
    }
    if (auto* view = t.Play(9)) {
        t.Seconds(1);
        t.Driver().Tap(view->gameObject()->Find(GameTemplates::kPauseButtonPath));
        t.Seconds(0.6);
        t.Shot("Pause", ViewType::Pause);
    }
}

void Lessons(Tour& t) {
    struct Lesson {
        const char* name;
        std::vector<GuideType> done;
        int level, question;
    };
    // Each row gives the lessons already read and the place to start, chosen so that the named
    // lesson is the next one due. With question-and-options and time read, starting level 0 at its
    // second question brings the question lesson.
    const std::vector<Lesson> lessons{
        {"question-and-options", {}, 0, 0},
        {"time", {GuideType::QuestionAndOptions}, 0, 0},
        {"question", {GuideType::QuestionAndOptions, GuideType::Time}, 0, 1},
        {"hint", {}, 1, 0},
        {"add-time", {}, 2, 0},
    };
    if (!t.Boot()) return t.Fail("Guide", "the levels did not load");
    for (const auto& lesson : lessons) {
        // Sets the whole list instead of adding to it, so a row does not depend on the rows
        // before: the hint row starts again with no lesson read.
        Brindle::SystemManager::Storage()->UserData().Guide().SetGuideComplted(lesson.done);
        Tour::ClearViews();
        t.Frames(1);
        Data().SetUnlockLevel(lesson.level);
        Data().SetCurrentLevel(lesson.level);
        // Started directly and not through Play, which waits for a game screen that takes taps;
        // here it is the lesson over it that is awaited.
        Game().StartGame(TagType::Normal, GameMode::Normal, lesson.level, lesson.question);
        t.RunUntil([] { return TopView() == ViewType::Guide; }, 8);
        t.Seconds(1);
        t.Shot(std::string("Guide-") + lesson.name, ViewType::Guide);
    }
}

void Results(Tour& t) {
    if (!t.Boot()) return t.Fail("Win", "the levels did not load");
    Tour::Quiet();
    auto* win = t.Win(0);
    if (t.Finish(win)) {
        t.Shot("Win", ViewType::Win);
    } else {
        t.Fail("Win", "the first level was not won");
    }

    // The fourth level of a chapter: its gift box has opened.
    win = t.Win(3);
    // A gift gem that is not null shows that the gift has arrived. The further 2.3 seconds let the
    // screen come to rest before the picture.
    if (win && t.RunUntil([win] { return win->GiftGem() != nullptr; }, 5)) {
        t.Seconds(2.3);
        t.Shot("Win-chapter-gift", ViewType::Win);
        // Finished even though the picture is taken, so that the gems have landed before the next
        // level starts.
        t.Finish(win);
    }
    // A streak of one before: this win reaches the first threshold.
    Tour::SetStreak(1);
    win = t.Win(5);
    if (win && t.RunUntil([win] { return win->GiftGem() != nullptr; }, 6)) {
        t.Seconds(2.3);
        t.Shot("Win-streak-gift", ViewType::Win);
        t.Finish(win);
    }
    // A streak of three at stake: the offer to continue, then the failure screen.
    Tour::SetStreak(3);
    if (t.Lose(8, ViewType::Recovery)) {
        t.Seconds(2.6);
        t.Shot("Recovery", ViewType::Recovery);
        // Declining the offer is what leads on to the failure screen.
        if (auto* recovery = Top<Brindle::UI::Result::RecoveryViewController>()) t.Driver().Tap(recovery->NoButton());
        t.RunUntil([] { return TopView() == ViewType::Failed; }, 2);
        t.Seconds(3);
        t.Shot("Failed", ViewType::Failed);
    }
    // Levels count from 0, so with 1000 of them the last is 999.
    const int last = Brindle::SystemManager::Localization()->GetLevelCount(TagType::Normal) - 1;
    win = t.Win(last);
    if (!win) return t.Fail("AllComplete", "the last level was not won");
    if (!t.Finish(win)) return t.Fail("AllComplete", "the last win screen did not settle");
    // After the last level this button leads to the all-complete screen. Finish comes before it
    // because the button cannot be tapped until the win screen has settled.
    t.Driver().Tap(win->LevelButton());
    t.RunUntil([] { return TopView() == ViewType::AllComplete; }, 2);
    t.Seconds(1);
    t.Shot("AllComplete", ViewType::AllComplete);
}

void Prompts(Tour& t) {
    // Today's reward, on the third day of the week.
    if (t.Boot()) {
        Tour::Quiet();
        auto& data = Brindle::SystemManager::Storage()->UserData().DailyReward();
        data.SetIsEnable(true);
        // Quiet has just switched this popup off, so it is switched on again.
        data.SetIsCanShowPopup(true);
        // The day counts from 0 and the map from 1: day 2 is the third one, with days 1 and 2
        // marked as collected.
        data.SetRewardDay(2);
        using CollectState = Brindle::Storage::DailyRewardData::CollectState;
        data.SetCollectMap({{1, CollectState::Collected}, {2, CollectState::Collected}});
        // The popup comes up during start-up, so the same player is launched again with the data
        // prepared above.
        t.Boot(true);
        t.RunUntil([] { return TopView() == ViewType::DailyReward; }, 8);
        t.Seconds(3.5);
        t.Shot("DailyReward", ViewType::DailyReward);
    }
    // An update: suggested (it may be put off), then forced.
    for (int remindTimes : {3, 100}) {
        if (!t.Boot()) continue;
        Tour::Quiet();
        // An update configuration is put straight into the saved cache, for the next launch to
        // find. Only RemindTimes differs between the two rounds: 3 brings the suggested update and
        // 100 the forced one. The version named is this build's own.
        Brindle::SystemManager::Storage()->Application().Version().SetUpdateConfigCache(
            R"({"Update":{"Type":[{"RemindTimes":)" + std::to_string(remindTimes) +
            R"(,"Country":"","RemindVersion":")" + std::to_string(BRINDLE_VERSION_CODE) +
            R"("}],"NewAppID":"com.example"}})");
        t.Boot(true);
        t.RunUntil([] { return TopView() == ViewType::AppUpdate; }, 8);
        t.Seconds(1);
        t.Shot(remindTimes == 3 ? "AppUpdate-suggest" : "AppUpdate-force", ViewType::AppUpdate);
    }
    // The rate prompt after a few levels, four stars picked.
    if (t.Boot()) {
        Tour::Quiet();
        // Takes back one part of Quiet, which has just marked the prompt as seen.
        Brindle::SystemManager::Storage()->UserData().Rate().SetIsRateShown(false);
        if (t.Play(3)) {
            t.Seconds(0.5);
            // Stars count from 0, so 0 to 3 make four. The top view is looked up before each tap,
            // as the prompt may not stay the same object.
            for (int i = 0; i < 4; ++i) {
                auto* top = Brindle::SystemManager::UI()->View().CurrentViewElementController();
                if (top) t.Driver().Tap(top->gameObject()->Find(Brindle::UI::View::RateViewTemplate::StarPath(i)));
            }
            t.Seconds(0.5);
            t.Shot("Rate", ViewType::Rate);
        }
    }
}

// One kind of ad at a time: only that kind fills.
void FillOnly(std::optional<Engine::AdKind> only) {
    // The tour shows every kind of ad, so it takes the whole house policy.
    std::string json = R"({"ads": "house", )";
    for (int k = 0; k < Engine::kAdKindCount; ++k) {
        const auto kind = static_cast<Engine::AdKind>(k);
        if (k > 0) json += ", ";
        json += std::string("\"ads") + Engine::ToString(kind) + "Fill\": " + (kind == only ? "1" : "0");
    }
    Engine::Settings::LoadText(json + "}");
}

// The tour's own ads: no full-screen ad between the screens (each kind has a picture of its
// own), the banner, natives and videos as a player meets them.
void TourAds() {
    FillOnly(std::nullopt);
    // Loaded second, so that these three replace the zeros just set while the other kinds keep
    // theirs.
    Engine::Settings::LoadText(R"({"adsBannerFill": 1, "adsNativeFill": 1, "adsRewardedVideoFill": 1})");
}

void Ads(Tour& t) {
    for (const char* name : {"interstitial", "rewarded", "rewarded-interstitial", "native", "banner", "app-open"}) {
        // The result is used without a test, so the names in this list must be ones that Parse
        // knows.
        const auto kind = *Brindle::UI::Ads::AdsPreview::Parse(name);
        const std::string picture = std::string("Ads-") + Engine::ToString(kind);
        // Set before the launch, so that ads loaded from the first frame on already follow it.
        FillOnly(kind);
        if (!t.Boot()) continue;
        Tour::Quiet();
        t.RunUntil([] { return TopView() == ViewType::Home || TopView() == ViewType::Game; }, 10);
        Tour::ClearViews();
        // The app-open ad comes with a later launch, by itself.
        if (kind == Engine::AdKind::AppOpen) t.Boot(true);
        Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
        Brindle::UI::Ads::AdsPreview::Start(kind);
        // The preview is looked up anew at each check, and counts as not done while its component
        // is absent.
        const auto shown = [] {
            auto* preview = Engine::Scene::Root()->GetComponentInChildren<Brindle::UI::Ads::AdsPreview>();
            return preview && preview->IsDone();
        };
        if (!t.RunUntil(shown, 10)) {
            t.Fail(picture, "no ad of that kind came");
            continue;
        }
        t.Seconds(1.5);
        t.Shot(picture, std::nullopt);
    }
    // Puts the tour's usual ads back for the stages that follow; the loop ends with app-open ads
    // as the only ones that fill.
    TourAds();
}

// Screens opened from home by the view system, as their buttons open them.
void FromHome(Tour& t) {
    for (ViewType type : {ViewType::Settings, ViewType::Quit, ViewType::Language, ViewType::FreeDiamonds, ViewType::Level,
                          ViewType::CategoryDifficultySelect}) {
        const std::string name(Brindle::UI::View::ToString(type));
        // A screen without a prefab is mentioned but not passed to Fail, so it does not change the
        // exit code.
        if (!Engine::Templates::Exists("Brindle/Prefabs/View/" + name)) {
            std::printf("tour: %s: not in this build yet\n", name.c_str());
            continue;
        }
        if (!t.Boot()) continue;
        Tour::Quiet();
        t.RunUntil([] { return TopView() == ViewType::Home || TopView() == ViewType::Game; }, 10);
        Tour::ClearViews();
        auto& views = Brindle::SystemManager::UI()->View();
        views.EnterView(ViewType::Home);
        t.Seconds(1);
        // The difficulty screen shows the difficulties of the tag it was opened for.
        if (type == ViewType::CategoryDifficultySelect) {
            // Set before the view is entered, because the screen reads the tag when it opens.
            Brindle::UI::Category::CategoryDifficultySelectViewController::SetCurrentTagType(
                Brindle::Strategy::Category::TagType::Addition_MissingNumber);
        }
        views.EnterView(type);
        t.Seconds(1.5);
        t.Shot(name, type);
        if (type == ViewType::Level) {
            // Far into the levels: a late chapter open.
            Tour::ClearViews();
            views.EnterView(ViewType::Home);
            // Progress changes while home is on top and the list is entered again afterwards, so
            // it opens with the new numbers. Counted from 0, 946 is the 947th level.
            Data().SetUnlockLevel(947);
            Data().SetCurrentLevel(946);
            t.Seconds(1);
            views.EnterView(type);
            t.Seconds(1.5);
            t.Shot(name + "-late", type);
        }
    }
}

// Practice by category: the home screen in every language, then the lesson that points at
// an edit button once the player stopped being asked about a tag's difficulties.
void Practice(Tour& t) {
    using Brindle::Strategy::Category::CategoryManager;
    if (!t.Boot()) return t.Fail("Home-practice", "the levels did not load");
    Tour::Quiet();
    Brindle::SystemManager::Strategy()->Guide().GuideComplete(GuideType::CategoryEdit);
    CategoryManager::SetPracticePreference(true);
    auto& category = Brindle::SystemManager::Strategy()->Category();
    auto* localization = Brindle::SystemManager::Localization();
    for (const auto& info : localization->GetKnownLanguages()) {
        localization->SetCurrentLanguage(info.Language());
        Tour::ClearViews();
        Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
        t.RunUntil([&category] { return !category.Collections().IsLoading(); }, 30);
        t.Seconds(1.5);
        t.Shot("Home-practice-" + std::string(GameFramework::Localization::ToString(info.Language())), ViewType::Home);
    }

    // The geometry tag shows its shapes rather than a sample.
    localization->SetCurrentLanguage(GameFramework::Localization::Language::English);
    category.SetCategorySelect(Brindle::Strategy::Category::CategoryType::Geometry);
    Tour::ClearViews();
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
    t.Seconds(1.5);
    t.Shot("Home-practice-Geometry", ViewType::Home);
    category.SetCategorySelect(Brindle::Strategy::Category::CategoryType::Addition);

    localization->SetCurrentLanguage(GameFramework::Localization::Language::English);
    Brindle::SystemManager::Storage()->UserData().Guide().SetGuideComplted(
        {GuideType::AddTimeItem, GuideType::HintItem, GuideType::Time, GuideType::Question,
         GuideType::QuestionAndOptions});
    category.SetDoNotShowAgain(TagType::Addition_MissingNumber, true);
    Tour::ClearViews();
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
    t.RunUntil([] { return TopView() == ViewType::Guide; }, 8);
    t.Seconds(1);
    t.Shot("Guide-category-edit", ViewType::Guide);
}

// The cross-promotion panel on the win screen in each size mode, from a configuration and
// tiles an earlier start cached (the server does not answer this time).
void Promotion(Tour& t) {
    using Brindle::Ads::PushUtil::PushManager;
    const struct {
        const char* mode;
        int tiles;
    } cases[] = {{"auto", 4}, {"custom", 2}, {"custom", 4}, {"server", 3}};
    const Uint8 colours[][3] = {{226, 104, 77}, {171, 255, 38}, {230, 249, 68}, {64, 160, 255}};
    for (const auto& c : cases) {
        const std::string name = std::string("Promotion-") + c.mode + "-" + std::to_string(c.tiles);
        Engine::Settings::LoadText(R"({"ads": "none", "promotionServer": "http://127.0.0.1:9"})");
        Engine::Settings::SetString(PushManager::kSizeModeSetting, c.mode);
        if (!t.Boot()) {
            t.Fail(name, "the levels did not load");
            continue;
        }
        std::string list;
        for (int i = 0; i < c.tiles; ++i) {
            const std::string package = "com.brindle.promo" + std::to_string(i + 1);
            SDL_Surface* tile = SDL_CreateRGBSurfaceWithFormat(0, 220, 220, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_FillRect(tile, nullptr, SDL_MapRGBA(tile->format, colours[i][0], colours[i][1], colours[i][2], 255));
            const SDL_Rect inner{50, 50, 120, 120};
            SDL_FillRect(tile, &inner, SDL_MapRGBA(tile->format, 255, 255, 255, 255));
            fs::create_directories(PushManager::CacheFolder());
            IMG_SavePNG(tile, PushManager::AssetPath(package).c_str());
            SDL_FreeSurface(tile);
            list += std::string(list.empty() ? "" : ",") + R"({"packageName":")" + package + R"(","assetSize":0})";
        }
        std::FILE* config = std::fopen((fs::path(Engine::Paths::DataDir()) / PushManager::kConfigName).c_str(), "w");
        if (config) {
            std::fprintf(config,
                         R"({"PushList":[%s],"minPushCount":1,"PanelSetting":{"PanelWidth":1000,"PanelHeight":170,)"
                         R"("ItemWidth":160,"ItemHeight":160,"SpacingWidth":40,"SpaceHeight":10}})",
                         list.c_str());
            std::fclose(config);
        }
        Tour::Quiet();
        t.Boot(true);
        Tour::Quiet();
        t.RunUntil([] { return PushManager::Instance() && PushManager::Instance()->IsLoadOver(); }, 10);
        auto* win = t.Win(0);
        if (!t.Finish(win) ||
            !t.RunUntil([] { return PushManager::Instance()->Panel() && PushManager::Instance()->Panel()->activeInHierarchy(); },
                        5)) {
            t.Fail(name, "the panel did not come");
            continue;
        }
        t.Seconds(0.5);
        t.Shot(name, ViewType::Win);
    }
    Engine::Settings::LoadText(R"({"ads": "family", "promotionServer": "", "promotionSizeMode": "auto"})");
}

// The debug overlay (a developer start's) with its log plane and the tools of the home
// screen, then of the game screen.
void DebugTools(Tour& t) {
    if (!t.Boot()) return t.Fail("Debug-home", "the levels did not load");
    Tour::Quiet();
    t.RunUntil([] { return TopView() == ViewType::Home || TopView() == ViewType::Game; }, 10);
    Tour::ClearViews();
    if (!Brindle::Test::TestController::Create()) return t.Fail("Debug-home", "the overlay could not be made");
    Brindle::SystemManager::UI()->View().EnterView(ViewType::Home);
    t.Seconds(1.5);
    t.Shot("Debug-home", ViewType::Home);
    if (!t.Play(0)) return t.Fail("Debug-game", "the game screen did not come");
    t.Seconds(1.5);
    t.Shot("Debug-game", ViewType::Game);
}

// The progress page in every language, over a month of answers of a player strong in
// addition and weak in multiplication.
void Progress(Tour& t) {
    if (!t.Boot()) return t.Fail("Progress", "the levels did not load");
    Tour::Quiet();
    auto& learning = Brindle::SystemManager::GameSystem()->Game().Learning();
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(Engine::WallClock::Now().time_since_epoch()).count();
    const char* tags[] = {"Addition_2Digits", "Addition_MissingNumber", "Subtraction_1Digits", "Multiplication_2by1Digits",
                          "Fractions_Addition"};
    for (int i = 0; i < 240; ++i) {
        Brindle::Player::AnswerRecord r;
        r.time = now - (i % 23) * 86400 - i * 37;
        r.language = "English";
        r.tag = tags[i % 5];
        r.difficulty = 1 + i % 2;
        r.question = "q" + std::to_string(i);
        r.result = (i % 5 == 3 ? i % 3 != 0 : i % 7 != 0) ? Brindle::Player::AnswerRecord::Result::Right
                                                            : Brindle::Player::AnswerRecord::Result::Wrong;
        r.seconds = 3 + (i % 9);
        learning.Log().Add(r);
    }
    learning.SaveWithRecords();
    auto* localization = Brindle::SystemManager::Localization();
    for (const auto& info : localization->GetKnownLanguages()) {
        localization->SetCurrentLanguage(info.Language());
        Tour::ClearViews();
        auto& views = Brindle::SystemManager::UI()->View();
        views.EnterView(ViewType::Home);
        t.Seconds(1);
        views.EnterView(ViewType::Progress);
        t.Seconds(1.5);
        t.Shot("Progress-" + std::string(GameFramework::Localization::ToString(info.Language())), ViewType::Progress);
    }
}

}  // namespace

int RunTour(const TourOptions& options) {
    std::error_code error;
    fs::create_directories(options.dir, error);
    if (error || !fs::is_directory(options.dir)) {
        std::fprintf(stderr, "tour: the folder '%s' cannot be made: %s\n", options.dir.c_str(), error.message().c_str());
        return 1;
    }
    // One fixed day, the same pictures every time.
    Engine::WallClock::Set(FrameworkTools::DateTime::FromParts(2026, 12, 23, 9, 0, 0).ToTimePoint(), true);
    TourAds();
    Brindle::RegisterScreenTemplates();
    Tour tour(options.dir);
    // The stages in order; a new one is a function above and a line here.
    const std::vector<void (*)(Tour&)> stages{
        &LoadingHomeAndGame,
        &Lessons,
        &Results,
        &Prompts,
        &Ads,
        &FromHome,
        &Practice,
        &Promotion,
        &DebugTools,
        &Progress,
    };
    for (auto* stage : stages) stage(tour);
    tour.ShutDown();
    Engine::Routines::Clear();
    std::printf("tour: %d pictures in %s, %d missing, %d text faults\n", tour.written(), options.dir.c_str(),
                tour.failures(), tour.textFaults());
    return tour.failures() == 0 ? 0 : 1;
}

}  // namespace App
