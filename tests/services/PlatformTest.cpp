/*
 * Checks the platform layer: build constants, language and country, the online test, opening
 * addresses, messages, installed packages, local notifications and advertising consent. The
 * outside world is replaced by inputs the tests control, such as a locale override, settings, a
 * hook in place of the real opener, a fixed wall clock and a routing table given as text.
 * Notifications live in a file in the data directory, which the fixture points at a temporary
 * folder, so these tests also read and damage that file directly. Consent answers travel through
 * the main-thread queue and need a drain before they show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Consent.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/Platform.h"
#include "tests/services/TempDir.h"
#include "tests/support/EngineReset.h"

using namespace Engine;
using ServicesTest::TempDir;

namespace {

// The data directory is set after the reset, so the reset cannot undo it, and a test never touches
// the schedule of a real installation.
class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        Paths::SetDataDir(dir.Path());
    }
    void TearDown() override { TestSupport::ResetEngine(); }
    TempDir dir;
};

}  // namespace

TEST_F(PlatformFixture, BuildSettingsNameTheApplication) {
    // The expected values are the build's own macros, so a new version number or name needs no
    // change here.
    EXPECT_EQ(Platform::VersionCode(), BRINDLE_VERSION_CODE);
    EXPECT_EQ(Platform::VersionName(), BRINDLE_VERSION_NAME);
    EXPECT_EQ(Platform::ProductName(), BRINDLE_PRODUCT_NAME);
    EXPECT_EQ(Platform::PackageId(), BRINDLE_PACKAGE_ID);
}

TEST_F(PlatformFixture, CountryAndLanguageComeFromTheLocale) {
    // The language is the part before the first separator and the country the region part, in
    // upper case: "en_gb" gives "en" and "GB", and "zh-Hans-CN" gives "zh" and "CN" with the
    // script between them skipped. A code without a known name, such as "ast", keeps its code and
    // is named "Unknown". "C", "POSIX", digits and an empty locale give no language at all.
    struct Case {
        const char* locale;
        const char* language;
        const char* name;
        const char* country;
    } cases[] = {
        {"de_DE.UTF-8", "de", "German", "DE"},
        {"pt_BR.UTF-8@latin", "pt", "Portuguese", "BR"},
        {"es_ES@euro", "es", "Spanish", "ES"},
        {"fr-CA", "fr", "French", "CA"},
        {"en_gb", "en", "English", "GB"},
        {"zh-Hans-CN", "zh", "Chinese", "CN"},
        {"it", "it", "Italian", "" },
        {"ast_ES.UTF-8", "ast", "Unknown", "ES"},
        {"C.UTF-8", "", "Unknown", ""},
        {"POSIX", "", "Unknown", ""},
        {"", "", "Unknown", ""},
        {"1234", "", "Unknown", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Platform::SetLocaleOverride(c.locale);
        EXPECT_EQ(Platform::SystemLanguageCode(), c.language);
        EXPECT_EQ(Platform::SystemLanguageName(), c.name);
        EXPECT_EQ(Platform::CountryCode(), c.country);
    }
    // The setting wins over the locale.
    Platform::SetLocaleOverride("de_DE.UTF-8");
    // The override still says DE, so PH can only come from the setting.
    Settings::SetString("countryCode", "PH");
    EXPECT_EQ(Platform::CountryCode(), "PH");
}

// Needs no fixture: HasDefaultRoute() gets both the table and the test for a working interface as
// arguments.
TEST(PlatformRoutes, DefaultRouteOnAnInterfaceThatIsUp) {
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    // Stands in for the machine's interfaces. Neither eth1 nor lo is up here, so their rows are
    // offline although their routes carry the up flag.
    auto up = [](const std::string& name) { return name == "eth0" || name == "wlan0"; };
    // A row counts as online when its destination is all zeros, the lowest bit of its flags is set
    // and its interface is up. Flags 0003 and 0001 have that bit, 0002 has not, which is the "not
    // up" row. The header line, an empty table and broken lines must not count as routes.
    struct Case {
        const char* name;
        std::string table;
        bool online;
    } cases[] = {
        {"default via eth0", header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", true},
        {"only a local net", header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", false},
        {"default on a down interface", header + "eth1\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         false},
        {"default route not up", header + "wlan0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false},
        {"default on loopback", header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n", false},
        {"empty", "", false},
        {"garbage lines", header + "x\n\n  \n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Platform::HasDefaultRoute(c.table, up), c.online);
    }
    // The real check runs without failing whatever the machine's network.
    (void)Platform::IsInternetAvailable();
}

TEST_F(PlatformFixture, OnlyWebMailAndStoreAddressesAreOpened) {
    std::vector<std::string> opened;
    // The hook takes the place of the real opener, so nothing is launched and what gets past the
    // check is recorded.
    Platform::SetOpenUrlHook([&](const std::string& url) { opened.push_back(url); });
    // Besides other schemes, the refused rows hold text that could be misread if it reached a
    // command line: a space, a line break, a leading "--" and a shell substitution.
    struct Case {
        std::string url;
        bool allowed;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com/", true},
        {"mailto:support@example.com?subject=Hi", true},
        {"market://details?id=com.example.app", true},
        {"HTTPS://example.com/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"--help", false},
        {"https:", false},
        {"", false},
        {"$(reboot)", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Platform::OpenUrl(c.url), c.allowed);
        if (c.allowed) expected.push_back(c.url);
    }
    // Comparing the whole lists shows two things: a refused address never reached the hook, and an
    // allowed one arrived unchanged and in order, with "HTTPS" still in capitals.
    EXPECT_EQ(opened, expected);
}

TEST_F(PlatformFixture, MessagesAreRaisedAndPackagesComeFromTheSetting) {
    std::vector<std::string> shown;
    auto id = Platform::OnMessage().Add([&](const std::string& m) { shown.push_back(m); });
    Platform::ShowMessage("No video available");
    // The handler refers to a local vector, so it is removed as soon as it has done its work.
    Platform::OnMessage().Remove(id);
    EXPECT_EQ(shown, std::vector<std::string>{"No video available"});

    EXPECT_FALSE(Platform::IsPackageInstalled("com.example.one"));
    Settings::SetString("installedPackages", "com.example.one, com.example.two");
    EXPECT_TRUE(Platform::IsPackageInstalled("com.example.one"));
    EXPECT_TRUE(Platform::IsPackageInstalled("com.example.two"));
    // Whole names are compared after the list is split at the commas and trimmed, so a mere prefix
    // of an installed package does not match.
    EXPECT_FALSE(Platform::IsPackageInstalled("com.example"));
    EXPECT_FALSE(Platform::IsPackageInstalled(""));
}

TEST_F(PlatformFixture, NotificationsAreKeptInTheDataDirectory) {
    using namespace std::chrono;
    // A fixed clock makes the fire times exact: 24 hours later is 1,800,000,000 + 86,400.
    WallClock::Set(system_clock::time_point(seconds(1'800'000'000)), true);
    Notifications::CancelAll();
    EXPECT_TRUE(Notifications::List().empty());

    Notifications::ScheduleAfter(2, hours(48), "Brindle", "Hint: 42");
    Notifications::ScheduleAfter(1, hours(24), "Brindle", "Your reward is waiting");
    Notifications::ScheduleAfter(2, hours(30), "Brindle", "Hint: 43");  // replaces id 2
    auto list = Notifications::List();
    ASSERT_EQ(list.size(), 2u);
    // Id 2 was scheduled first and again last, yet the list gives 1 before 2, and id 2 appears
    // once with the newer text.
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[0].fireTime, 1'800'000'000 + 24 * 3600);
    // ScheduleAfter() was given no ticker, so the ticker repeats the text.
    EXPECT_EQ(list[0].ticker, "Your reward is waiting");
    EXPECT_EQ(list[1].id, 2);
    EXPECT_EQ(list[1].text, "Hint: 43");

    // The file is the schedule: what is written there survives a restart.
    std::ifstream in(Notifications::FilePath());
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The same moment as list[0].fireTime, written in the file as readable UTC time.
    EXPECT_NE(text.find("\"fireAt\": \"2027-01-16T08:00:00Z\""), std::string::npos) << text;

    Notifications::Cancel(1);
    // No notification has id 7; cancelling it must leave the others alone.
    Notifications::Cancel(7);
    list = Notifications::List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].id, 2);
    Notifications::CancelAll();
    EXPECT_TRUE(Notifications::List().empty());
}

// A damaged schedule never stops the game: it is logged, read for what it still holds and
// replaced at the next write (the game's start cancels everything, so it writes one).
TEST_F(PlatformFixture, ADamagedScheduleIsLoggedAndReplaced) {
    // A field of the wrong kind, such as the title or the sound flag, costs only that field, while
    // an entry without a usable id or fire time is dropped and its neighbours are kept. The id
    // 4294967297 is 2^32 + 1 and would become 1 if it were cut to 32 bits; it must be dropped, so
    // only id 3 stays.
    struct Case {
        const char* name;
        const char* text;  // null: a folder where the file goes
        std::vector<int> kept;
        const char* logged;
        std::function<void(const LocalNotification& first)> check = nullptr;
    };
    const Case cases[] = {
        {"not JSON", "{not json", {}, "not JSON"},
        {"a folder", nullptr, {}, "not a file"},
        {"a title of another kind", R"({"notifications":[{"id":1,"fireTime":5,"title":5,"text":"kept"}]})", {1},
         "\"title\" is number",
         [](const LocalNotification& n) {
             EXPECT_EQ(n.title, "");
             EXPECT_EQ(n.text, "kept");
         }},
        {"a flag of another kind", R"({"notifications":[{"id":2,"fireTime":5,"sound":"yes"}]})", {2}, "\"sound\" is string"},
        {"an id too large", R"({"notifications":[{"id":4294967297,"fireTime":5},{"id":3,"fireTime":6}]})", {3},
         "no integer \"id\""},
        {"a fire time too large", R"({"notifications":[{"id":1,"fireTime":18446744073709551615}]})", {}, "\"fireTime\""},
        {"an entry that is no object", R"({"notifications":[7,{"id":1,"fireTime":5}]})", {1}, "not an object"},
        {"colours out of range", R"({"notifications":[{"id":1,"fireTime":5,"color":[1e300,-1e300,0.5,1]}]})", {1}, nullptr,
         [](const LocalNotification& n) {
             // Colours are clamped to the range 0 to 1, so 1e300 becomes 1 and -1e300 becomes 0.
             EXPECT_EQ(n.color[0], 1.0f);
             EXPECT_EQ(n.color[1], 0.0f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left a file or a folder under this name, and remove_all() takes
        // either.
        std::filesystem::remove_all(Notifications::FilePath());
        if (c.text) {
            dir.Write("notifications.json", c.text);
        } else {
            // The folder gets an entry so that the last check can tell a folder moved aside from
            // one deleted and made anew.
            std::filesystem::create_directories(std::filesystem::path(Notifications::FilePath()) / "inside");
        }
        Engine::LogCapture log;
        const auto list = Notifications::List();
        std::vector<int> ids;
        for (const auto& n : list) ids.push_back(n.id);
        EXPECT_EQ(ids, c.kept);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        }
        // Some rows keep nothing, so the list is tested before its first entry is used.
        if (c.check && !list.empty()) c.check(list[0]);
        // Writes a file even when nothing was left to cancel, which is what replaces the damaged
        // one.
        Notifications::CancelAll();
        EXPECT_TRUE(std::filesystem::is_regular_file(Notifications::FilePath()));
        // A second capture, because the first already holds the complaint about the damaged file.
        // From here on, reading and scheduling must be quiet.
        Engine::LogCapture after;
        EXPECT_TRUE(Notifications::List().empty());
        LocalNotification n;
        n.id = 1;
        n.fireTime = 5;
        Notifications::Schedule(n);
        EXPECT_EQ(Notifications::List().size(), 1u);
        EXPECT_FALSE(after.Contains("damaged")) << "replaced: " << after.All();
        if (!c.text) {
            EXPECT_TRUE(std::filesystem::exists(Notifications::FilePath() + ".damaged/inside")) << "moved aside, not lost";
        }
    }
}

TEST_F(PlatformFixture, ConsentAnswersOnTheMainThread) {
    // The rows cover three outcomes of an update: ads allowed at once, ads held back until the
    // form is answered, and an error that allows neither ads nor a form.
    struct Case {
        const char* name;
        bool required;
        const char* error;
        bool canRequestAfterUpdate;
        bool formRequired;
    } cases[] = {
        {"no form needed", false, "", true, false},
        {"form needed", true, "", false, true},
        {"update fails", false, "network", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Consent state and settings outlast a row, so both are cleared or the earlier answer
        // would decide the next case.
        Consent::Reset();
        Settings::Clear();
        if (c.required) Settings::LoadText(R"({"consentRequired": true})");
        if (*c.error) Settings::SetString("consentError", c.error);
        // An empty error means success, so the start value has to be something else to tell "no
        // error" from "no answer yet".
        std::string error = "not called";
        Consent::RequestInfoUpdate({false, "EEA", {}}, [&](const std::string& e) { error = e; });
        // The answer never comes from inside the call; the drain below delivers it.
        EXPECT_EQ(error, "not called");
        MainThread::Drain();
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(Consent::CanRequestAds(), c.canRequestAfterUpdate);
        EXPECT_EQ(Consent::IsFormRequired(), c.formRequired);
        if (c.formRequired) {
            bool answered = false;
            Consent::LoadAndShowFormIfRequired([&](const std::string&) { answered = true; });
            MainThread::Drain();
            EXPECT_TRUE(answered);
            // Answering the form is what lifts the block that the update left in place.
            EXPECT_TRUE(Consent::CanRequestAds());
        }
    }
}
