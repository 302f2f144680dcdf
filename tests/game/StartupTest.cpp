// Start-up: version bookkeeping, launch count, the order of the start-up listeners.
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Platform.h"
#include "game/Strategy/Contrast/QuestionCategoryType.h"

namespace GameTesting {
namespace {

using Brindle::MainController;
using Brindle::UI::View::ViewType;

// Boots the game against a prepared preference store and checks which launch events come, what is
// written back and which services can be reached. Records must be stored before Boot, since
// start-up reads them. Listeners go in through the callback given to Boot or Relaunch, which runs
// before the launch events are raised; one added before the boot is never called. Tests that boot
// in a loop set up the records or settings of each round anew and call ShutDown at its end, so
// that rounds do not mix.
constexpr const char* kVersionKey = "Brindle_Application_Version";

// A missing key leaves the text empty, which parse would reject with an exception. Null is
// returned instead, and a member check on it then fails in the normal way.
nlohmann::json StoredJson(const std::string& key) {
    std::string text;
    Engine::Prefs::Store().TryGetString(key, text);
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

// The listeners hold this, so the object has to outlive the start-up it listens to. Upgrades are
// kept as a list, which lets a test check how many came as well as their codes.
struct LaunchEvents {
    int firstInstall = 0;
    std::vector<std::pair<int, int>> upgrades;
    void Listen(MainController*) {
        MainController::OnFirstInstall().Add([this] { ++firstInstall; });
        MainController::OnUpgrade().Add([this](int previous, int current) { upgrades.emplace_back(previous, current); });
    }
};

// Boot is left to each test, because what is stored beforehand decides the outcome.
class StartupTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        WriteContent({});
    }
};

TEST_F(StartupTest, FirstInstallRecordsTheVersionAndCountsTheLaunch) {
    LaunchEvents events;
    Boot([&](MainController* root) { events.Listen(root); });
    int code = Engine::Platform::VersionCode();
    EXPECT_EQ(events.firstInstall, 1);
    EXPECT_TRUE(events.upgrades.empty());
    auto& version = Brindle::SystemManager::Storage()->Application().Version();
    EXPECT_EQ(version.InstallVersionCode(), code);
    EXPECT_EQ(version.CurrentVersionCode(), code);
    EXPECT_EQ(version.LaunchCount(), 1);
    // The record was written with its defaults at once, before any save point.
    auto stored = StoredJson(kVersionKey);
    // -1 is the stored default. The live record already holds the running version code, which
    // reaches the store with a later save.
    EXPECT_EQ(stored["installVersion"], -1);
    EXPECT_EQ(Engine::Application::TargetFrameRate(), 60);
}

// Before start-up built the registry and after the scene is gone, every accessor reads
// null, so the game's `if (auto* x = SystemManager::...())` checks hold.
TEST_F(StartupTest, RegistryAccessorsReadNullBeforeStartUpAndAfterTeardown) {
    using S = Brindle::SystemManager;
    // Calls the accessors afresh at each use, so one list serves before Boot and after ShutDown.
    // The pointers are compared but never followed.
    auto all = [] {
        return std::vector<const void*>{S::Current(), S::Storage(), S::Configure(), S::Localization(), S::UI(),
                                        S::GameSystem(), S::Player(), S::Strategy(), S::Analytics(), S::Application(),
                                        S::Ads(), S::Audio(), S::Notification(), S::Event()};
    };
    for (const void* service : all()) EXPECT_EQ(service, nullptr);
    int raised = 0;
    MainController::OnInitialized().Add([&] { ++raised; });  // detached: never raised
    Boot();
    EXPECT_NE(S::Player(), nullptr);
    EXPECT_NE(S::Event(), nullptr);
    EXPECT_EQ(raised, 0);
    ShutDown();
    for (const void* service : all()) EXPECT_EQ(service, nullptr);
}

TEST_F(StartupTest, SecondLaunchOfTheSameVersionRaisesNothing) {
    Boot();
    LaunchEvents events;
    Relaunch([&](MainController* root) { events.Listen(root); });
    EXPECT_EQ(events.firstInstall, 0);
    EXPECT_TRUE(events.upgrades.empty());
    EXPECT_EQ(Brindle::SystemManager::Storage()->Application().Version().LaunchCount(), 2);
    // ShutDown is the save point here: it replaces the defaults that a first install leaves in the
    // store with the real version codes and the count of 2.
    ShutDown();
    auto stored = StoredJson(kVersionKey);
    EXPECT_EQ(stored["launchCount"], 2);
    EXPECT_EQ(stored["installVersion"], Engine::Platform::VersionCode());
    EXPECT_EQ(stored["currentVersion"], Engine::Platform::VersionCode());
}

TEST_F(StartupTest, ADifferentVersionCodeRaisesUpgradeInBothDirections) {
    int code = Engine::Platform::VersionCode();
    // A stored code 5 above the running one counts as an upgrade just as one below it does.
    // Install version 0 is a recorded value, so no first install is raised and it stays, while the
    // launch count goes from 4 to 5.
    for (int stored : {code - 1, code + 5}) {
        SCOPED_TRACE(stored);
        Engine::Prefs::Reset();
        Store(kVersionKey, nlohmann::json{{"installVersion", 0},
                                          {"currentVersion", stored},
                                          {"region", "DE"},
                                          {"update config cache", ""},
                                          {"launchCount", 4}}
                               .dump());
        LaunchEvents events;
        Boot([&](MainController* root) { events.Listen(root); });
        EXPECT_EQ(events.firstInstall, 0);
        ASSERT_EQ(events.upgrades.size(), 1u);
        EXPECT_EQ(events.upgrades[0], std::make_pair(stored, code));
        auto& version = Brindle::SystemManager::Storage()->Application().Version();
        EXPECT_EQ(version.InstallVersionCode(), 0);
        EXPECT_EQ(version.CurrentVersionCode(), code);
        EXPECT_EQ(version.LaunchCount(), 5);
        ShutDown();
    }
}

TEST_F(StartupTest, ContrastAndStreakAreInitialisedAfterTheInstallHandlers) {
    // Both flags start as true, so the test also fails if the install handler never runs.
    bool contrastDuringInstall = true;
    bool streakDuringInstall = true;
    Boot([&](MainController*) {
        MainController::OnFirstInstall().Add([&] {
            contrastDuringInstall = User().Contrast().IsInitialize();
            streakDuringInstall = User().WinningStreak().IsInitialize();
        });
    });
    EXPECT_FALSE(contrastDuringInstall);
    EXPECT_FALSE(streakDuringInstall);
    EXPECT_TRUE(User().Contrast().IsInitialize());
    EXPECT_TRUE(User().WinningStreak().IsInitialize());
    EXPECT_EQ(*User().WinningStreak().WinningStreakGroup(), (std::vector<std::int32_t>{0, 2, 4, 6}));
}

// An update from version 17 ends the streak of a category player; the streak's snapshot,
// refreshed after the upgrade handler, already shows the reset.
TEST_F(StartupTest, UpgradeFromSeventeenResetsTheStreakBeforeItIsInitialised) {
    using Brindle::Strategy::Contrast::QuestionCategoryType;
    // Each round stores a streak of 7 with the group 6, 9, 12, 15. The two category types end at 0
    // with the starting group 0, 2, 4, 6; Normal keeps what was stored.
    for (auto [type, reset] : {std::pair{QuestionCategoryType::Category1Fixed, true},
                               std::pair{QuestionCategoryType::Category2Win, true},
                               std::pair{QuestionCategoryType::Normal, false}}) {
        SCOPED_TRACE(static_cast<int>(type));
        Engine::Prefs::Reset();
        Store(kVersionKey, nlohmann::json{{"installVersion", 17}, {"currentVersion", 17}, {"launchCount", 3}}.dump());
        Store("Brindle_User_Contrast",
              nlohmann::json{{"isInitialize", true}, {"questionCategoryType", static_cast<int>(type)}}.dump());
        Store("Brindle_User_WinningStreak", nlohmann::json{{"isInitialize", true},
                                                           {"winningStreakCount", 7},
                                                           {"winningStreakGroupIndex", 1},
                                                           {"winningStreakGroup", {6, 9, 12, 15}}}
                                                .dump());
        Boot();
        auto& streak = Brindle::SystemManager::Strategy()->WinningStreak();
        EXPECT_EQ(User().WinningStreak().WinningStreakCount(), reset ? 0 : 7);
        // Checked apart from the stored count: a snapshot taken before the upgrade handler would
        // still show 7 in the rounds that reset.
        EXPECT_EQ(streak.UIWinningStreakCount(), reset ? 0 : 7);
        EXPECT_EQ(streak.UIGroup(), reset ? std::vector<std::int32_t>({0, 2, 4, 6}) : std::vector<std::int32_t>({6, 9, 12, 15}));
        ShutDown();
    }
}

// OnInitialized applies the stored language before the Loading view is entered.
TEST_F(StartupTest, TheLoadingViewIsBuiltInTheStoredLanguage) {
    WriteContent({.languages = {Language::English, Language::German}});
    Store("Brindle_User_Settings", R"({"language":4})");
    std::vector<Language> seen;
    // The language is noted at the moment the Loading view is built. Reading it after Boot would
    // not reveal a switch that came too late for the view.
    RegisterViewTemplates([&](ViewType type) {
        if (type == ViewType::Loading) seen.push_back(Localization().CurrentLanguage());
    });
    Boot();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], Language::German);
    ViewType top{};
    ASSERT_TRUE(TopView(top));
    EXPECT_EQ(top, ViewType::Loading);
}

TEST_F(StartupTest, BackKeyIsRaisedOnceWhileHeld) {
    Boot();
    int raised = 0;
    MainController::OnGetKeyEscapeDown().Add([&] { ++raised; });
    Engine::Input::SetKey(Engine::Key::Escape, true);
    // The key stays down over five frames and the event comes in one of them; the further frame
    // covers the release.
    Frames(5);
    Engine::Input::SetKey(Engine::Key::Escape, false);
    Frames(1);
    EXPECT_EQ(raised, 1);
}

TEST_F(StartupTest, PausingSavesAndResumingRaisesNothing) {
    Boot();
    User().Settings().SetMusicEnable(false);
    // Resuming goes first: the store must still hold the old true afterwards. Once a pause has
    // written the change, a save made by resuming could no longer be noticed.
    Engine::Application::NotifyPause(false);
    EXPECT_NE(Stored("Brindle_User_Settings").find("\"musicEnable\":true"), std::string::npos);
    Engine::Application::NotifyPause(true);
    EXPECT_NE(Stored("Brindle_User_Settings").find("\"musicEnable\":false"), std::string::npos);
}

TEST_F(StartupTest, WithoutALoadingViewTheContentIsLoadedAnyway) {
    WriteContent({.languages = {Language::English, Language::French}});
    Engine::LogCapture log;
    BootAndLoad();
    EXPECT_TRUE(log.Contains("View template missing: Brindle/Prefabs/View/Loading"));
    // Two languages give two collections. No view templates are registered here, so the view stack
    // stays empty and no view can start the loading.
    EXPECT_EQ(Levels().LoadedCollectionCount(), 2u);
    EXPECT_EQ(Brindle::SystemManager::UI()->View().ViewCount(), 0u);
}

// Nothing waits for the answer; an error ends the request, a required form is shown.
TEST_F(StartupTest, ConsentIsRequestedWithoutHoldingUpStartUp) {
    struct Case {
        const char* setting;
        bool formShown;
        bool canRequestAds;
    };
    for (auto c : {Case{"", false, true}, Case{"consentRequired", true, true}, Case{"consentError", false, false}}) {
        SCOPED_TRACE(c.setting);
        // Settings outlast a boot, so each round clears those of the one before; the call after
        // the loop does the same for later tests.
        Engine::Settings::Clear();
        if (std::string(c.setting) == "consentRequired") Engine::Settings::LoadText(R"({"consentRequired": true})");
        if (std::string(c.setting) == "consentError") Engine::Settings::LoadText(R"({"consentError": "offline"})");
        Engine::LogCapture log;
        Boot();
        // Boot returns without the answer; a few frames let the request finish before the log is
        // read.
        Frames(3);
        EXPECT_EQ(log.Contains("form shown"), c.formShown);
        EXPECT_EQ(Engine::Consent::CanRequestAds(), c.canRequestAds);
        EXPECT_EQ(log.Contains("Consent: offline"), !c.canRequestAds);
        ShutDown();
    }
    Engine::Settings::Clear();
}

}  // namespace
}  // namespace GameTesting
