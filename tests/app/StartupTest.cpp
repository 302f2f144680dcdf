// What is checked before the game starts: the data directory's lock, the command line's
// date, the settings file, the content.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/CommandLine.h"
#include "app/SettingsMembers.h"
#include "app/StartupChecks.h"
#include "engine/core/InstanceLock.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Settings.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Tries the checks that run ahead of a game session on real files in a fresh temporary folder. The
// lock tests let one holder, in this process or in a forked child, keep the folder while a second
// request is refused. The settings tests write settings.json, load it and compare the stored
// values and the captured log. The content test passes directories and a pass phrase to the check
// and reads its error text. Settings and paths are reached through static calls, so the engine is
// reset before and after each test of the fixture; the date test needs neither folder nor reset.
class AppStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        dir = TestSupport::FreshTestFolder("brindle-app");
    }
    void TearDown() override {
        // Runs after a failed ASSERT too, so neither engine state nor the folder carries over to
        // the next test.
        TestSupport::ResetEngine();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(AppStartupTest, ADataDirectoryHasOneHolderAtATime) {
    std::string error;
    // The lock lasts as long as this object, so it has to stay alive through the refusals below.
    auto first = Engine::InstanceLock::TryAcquire(dir.string(), error);
    ASSERT_TRUE(first) << error;
    // The second request comes from the same process, so a lock that only tells processes apart
    // would not pass.
    EXPECT_EQ(Engine::InstanceLock::TryAcquire(dir.string(), error), nullptr);
    EXPECT_NE(error.find("already running on the data directory " + dir.string()), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(::getpid())), std::string::npos) << "names the holder: " << error;
    // Another directory is another game.
    fs::create_directories(dir / "other");
    // The returned holder is a temporary and lets go at the end of the statement.
    EXPECT_TRUE(Engine::InstanceLock::TryAcquire((dir / "other").string(), error));
    // Destroying the holder is enough to release the directory; the process need not end.
    first.reset();
    EXPECT_TRUE(Engine::InstanceLock::TryAcquire(dir.string(), error)) << "released with its holder";
}

TEST_F(AppStartupTest, ALockDiesWithItsProcess) {
    // The pipe makes the parent wait until the child has tried for the lock. Without it the parent
    // could ask first and get the lock itself.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        // The child sleeps with this object alive and is then killed, so no destructor runs and
        // the release has to come from the process ending.
        auto lock = Engine::InstanceLock::TryAcquire(dir.string(), error);
        // 1 tells the parent that the lock is held, 0 that it was refused.
        char c = lock ? 1 : 0;
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 1);
    std::string error;
    EXPECT_EQ(Engine::InstanceLock::TryAcquire(dir.string(), error), nullptr);
    // The error names the child's process id, not that of the parent asking.
    EXPECT_NE(error.find(std::to_string(child)), std::string::npos) << error;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The child was waited for above, so it is fully gone before this request.
    EXPECT_TRUE(Engine::InstanceLock::TryAcquire(dir.string(), error)) << "a killed holder leaves no lock: " << error;
}

// A readable date outside the years gets the range message, while month 13 counts as unreadable
// and gets the format message.
TEST(NowOption, TakesOnlyTheSupportedYears) {
    struct Case {
        const char* text;
        bool ok;
        const char* says;
    };
    const Case cases[] = {
        {"2026-12-23T09:15:00", true, ""},
        {"1970-01-02", true, ""},
        {"2199-12-31T23:59:59", true, ""},
        {"1969-12-31T12:00:00", false, "from the year 1970 to 2199"},
        {"2200-01-01", false, "from the year 1970 to 2199"},
        {"9999-12-31", false, "from the year 1970 to 2199"},
        {"0001-01-01", false, "from the year 1970 to 2199"},
        {"2026-13-01", false, "ISO 8601"},
        {"tomorrow", false, "ISO 8601"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FrameworkTools::DateTime at;
        std::string error;
        EXPECT_EQ(App::ParseNow(c.text, at, error), c.ok);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// A member of the wrong kind or an unknown name is reported by name and left out; the rest
// of the file applies.
TEST_F(AppStartupTest, SettingsMembersOfTheWrongKindOrNameAreReportedAndDefaulted) {
    struct Case {
        const char* json;
        const char* reported;  // empty: nothing
    };
    const Case cases[] = {
        {R"({"gameServer": 8642, "countryCode": "DE"})", R"(member "gameServer" should be a string, not number)"},
        {R"({"consentRequired": "yes", "countryCode": "DE"})", R"(member "consentRequired" should be true or false)"},
        {R"({"gameServr": "http://x", "countryCode": "DE"})", R"(unknown member "gameServr")"},
        {R"({"gameServer": "http://127.0.0.1:9", "countryCode": "DE"})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Clears what the previous row loaded, so that "DE" below has to come from this row's
        // file.
        Engine::Settings::Clear();
        Engine::Settings::Declare(App::KnownSettings());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadFile opens it.
        std::ofstream(dir / "settings.json") << c.json;
        Engine::LogCapture log;
        // A bad member does not fail the load; only its own value is dropped.
        EXPECT_TRUE(Engine::Settings::LoadFile((dir / "settings.json").string()));
        EXPECT_EQ(Engine::Settings::GetString("countryCode", ""), "DE") << "the rest of the file applies";
        EXPECT_EQ(Engine::Settings::GetBool("consentRequired", false), false);
        if (*c.reported) {
            EXPECT_TRUE(log.Contains(c.reported)) << log.All();
            EXPECT_TRUE(log.Contains((dir / "settings.json").string()));
            // None of the reported rows may set gameServer: the number 8642 is not turned into
            // text, and "gameServr" is not matched to the near name.
            EXPECT_EQ(Engine::Settings::GetString("gameServer", "default"), "default");
        } else {
            EXPECT_EQ(log.All(), "");
        }
    }
}

TEST_F(AppStartupTest, ASettingsFileThatIsNoJsonObjectIsReported) {
    struct Case {
        const char* text;
        const char* reported;
    };
    // The cut-off text is 15 characters long, so the parser meets the end of input at column 16.
    const Case cases[] = {{"{\"gameServer\": ", "is not valid JSON (parse error at line 1, column 16"},
                          {"[1, 2]", "is not a JSON object"},
                          {nullptr, "cannot be read"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        // Without this the row with no text would find the file of the row before it.
        fs::remove(dir / "settings.json");
        if (c.text) std::ofstream(dir / "settings.json") << c.text;
        Engine::LogCapture log;
        EXPECT_FALSE(Engine::Settings::LoadFile((dir / "settings.json").string()));
        EXPECT_TRUE(log.Contains(c.reported)) << log.All();
    }
}

TEST_F(AppStartupTest, ContentIsCheckedBeforeTheGameStarts) {
    struct Case {
        const char* name;
        std::string resources;
        const char* passPhrase;  // null: the shipped one
        const char* says;        // null: fine
    };
    // "empty" is created and "nowhere" is not, which separates the two directory errors.
    fs::create_directories(dir / "empty");
    const Case cases[] = {
        {"the built content", BRINDLE_TEST_RESOURCES, nullptr, nullptr},
        {"no such directory", (dir / "nowhere").string(), nullptr, "does not exist"},
        {"a directory without content", (dir / "empty").string(), nullptr, "is missing or unreadable"},
        {"a wrong pass phrase", BRINDLE_TEST_RESOURCES, "not the phrase", "contentPassPhrase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops any pass phrase set by an earlier row, so rows with null use the shipped one.
        Engine::Settings::Clear();
        if (c.passPhrase) Engine::Settings::SetString("contentPassPhrase", c.passPhrase);
        Engine::Paths::SetResourcesDir(c.resources);
        std::string error;
        EXPECT_EQ(App::CheckContent(c.resources, error), c.says == nullptr);
        if (c.says) {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
}

}  // namespace
