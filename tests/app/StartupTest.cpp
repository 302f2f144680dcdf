// What is checked before the game starts: the data directory's lock, the command line's
// date, the settings file, the content.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// Exercises what the game checks before it starts, calling the engine and app functions directly
// and matching parts of the error text or of the captured log. Settings, log file and resources
// directory are static state shared by the whole process, so the fixture resets the engine on both
// sides of a test and gives it a fresh folder. Questions of who holds a lock or who may open a
// file need a second process: those tests fork a child and bring its result back through pipes.
// The parsing checks run over tables of cases, one traced row at a time.
class AppStartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        dir = TestSupport::FreshTestFolder("brindle-app");
    }
    // Runs after a failed ASSERT too, so a test that stops half-way still leaves neither engine
    // state nor files to the next one.
    void TearDown() override {
        TestSupport::ResetEngine();
        fs::remove_all(dir);
    }
    // Root for the files a test makes; the lock tests use it as the data directory itself.
    fs::path dir;
};

TEST_F(AppStartupTest, ADataDirectoryHasOneHolderAtATime) {
    std::string error;
    auto first = Engine::InstanceLock::TryAcquire(dir.string(), error);
    ASSERT_TRUE(first) << error;
    // The second attempt comes from the process that already holds the lock and must still fail. A
    // lock owned per process, such as a POSIX fcntl record lock, would let it through.
    EXPECT_EQ(Engine::InstanceLock::TryAcquire(dir.string(), error), nullptr);
    EXPECT_NE(error.find("already running on the data directory " + dir.string()), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(::getpid())), std::string::npos) << "names the holder: " << error;
    // Another directory is another game.
    fs::create_directories(dir / "other");
    // The returned lock is a temporary, released again at the end of this statement.
    EXPECT_TRUE(Engine::InstanceLock::TryAcquire((dir / "other").string(), error));
    first.reset();
    EXPECT_TRUE(Engine::InstanceLock::TryAcquire(dir.string(), error)) << "released with its holder";
}

// The child reports with one byte that it has the lock, then sleeps until SIGKILL ends it. That
// signal cannot be caught, so no destructor gets to release the lock; it has to go with the
// process.
TEST_F(AppStartupTest, ALockDiesWithItsProcess) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        // Held in a local variable so that the lock lives on while the child sleeps in pause.
        auto lock = Engine::InstanceLock::TryAcquire(dir.string(), error);
        char c = lock ? 1 : 0;
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child has tried the lock, so the attempt below cannot run ahead of it.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 1);
    std::string error;
    EXPECT_EQ(Engine::InstanceLock::TryAcquire(dir.string(), error), nullptr);
    EXPECT_NE(error.find(std::to_string(child)), std::string::npos) << error;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // waitpid has returned by now, so the child is surely gone. An attempt right after the kill
    // could still find it alive and holding.
    EXPECT_TRUE(Engine::InstanceLock::TryAcquire(dir.string(), error)) << "a killed holder leaves no lock: " << error;
}

// Runs `body` in a child process as a user other than the file's owner: as root (who may
// write anywhere) the child becomes "nobody"; as anyone else it stays, and the test's
// read-only modes stand in for another owner. Hands back what the child wrote into `say`.
std::string InAnotherUsersProcess(const std::function<void(std::string& say)>& body) {
    int out[2];
    // The text is handed back like a child's answer, so the caller's expectations fail and print
    // it.
    if (::pipe(out) != 0) return "no pipe";
    pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string say;
        // The group goes first: once the process has given up root's user id, it may no longer
        // change its group.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) say = "cannot become nobody";
        else body(say);
        if (::write(out[1], say.data(), say.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buf[512];
    // read returns 0 only when all write ends are closed: the child's at its exit, the parent's by
    // the close above. Reading comes before waitpid, as a child with more text than the pipe holds
    // would otherwise block in write while the parent waits for it.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) said.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    ::waitpid(child, nullptr, 0);
    return said;
}

TEST_F(AppStartupTest, ADataDirectoryThatCannotBeMadeIsNamedWithTheRealCause) {
    fs::create_directories(dir / "shut");
    // Open to everyone, so that the other user gets as far as the folder inside.
    fs::permissions(dir, fs::perms::all);
    // Mode 0555: anyone may enter and list the folder, but a user other than root cannot create
    // anything in it.
    fs::permissions(dir / "shut", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Two levels are missing, brindle and data. The message has to name the whole data directory
    // and also the first level that failed, brindle.
    const std::string data = (dir / "shut" / "brindle" / "data").string();
    // TryAcquire writes its error straight into the text the child sends back; success overwrites
    // it with a word no expectation accepts.
    const std::string said = InAnotherUsersProcess([&](std::string& say) {
        if (!Engine::InstanceLock::TryAcquire(data, say)) return;
        say = "acquired";
    });
    EXPECT_NE(said.find("the data directory " + data + " cannot be made"), std::string::npos) << said;
    EXPECT_NE(said.find("cannot make " + (dir / "shut" / "brindle").string() + ": Permission denied"), std::string::npos)
        << said;
    // A plain file where a folder is needed stops any user, root included, so this half needs no
    // child process.
    std::ofstream(dir / "file") << "x";
    std::string error;
    EXPECT_FALSE(Engine::Paths::CreateDirectories((dir / "file" / "data").string(), error));
    EXPECT_NE(error.find("cannot make " + (dir / "file").string() + ": something that is not a folder is in the way"),
              std::string::npos)
        << error;
}

// A lock file left read-only by another user (a run with sudo): the lock is taken through a
// read-only open, and a second game is still told who holds it. One it cannot open at all
// is named with its owner and what to do.
TEST_F(AppStartupTest, ALockFileOfAnotherUserLocksOrSaysWhatToDo) {
    fs::permissions(dir, fs::perms::all);
    const fs::path lockFile = dir / "brindle.lock";
    // The holder gets the file read-only and cannot put its own number in place of this 1. The
    // refusal below must name the holder all the same, so that number cannot come from this text.
    std::ofstream(lockFile) << "1\n";
    fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // One pipe for each direction: ready tells the test that the child has tried the lock, stop
    // tells the child to end.
    int ready[2], stop[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(stop), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::string error;
        auto lock = Engine::InstanceLock::TryAcquire(dir.string(), error);
        char c = lock ? 1 : 0;
        if (::write(ready[1], &c, 1) != 1) ::_exit(2);
        // Blocks with the lock held until the test has made its own attempt. What the byte holds
        // does not matter.
        if (::read(stop[0], &c, 1) < 0) ::_exit(2);
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 1) << "locked through a read-only open";
    std::string error;
    EXPECT_EQ(Engine::InstanceLock::TryAcquire(dir.string(), error), nullptr);
    EXPECT_NE(error.find("(process " + std::to_string(holder) + ") is already running"), std::string::npos) << error;
    EXPECT_EQ(::write(stop[1], &c, 1), 1);
    ::waitpid(holder, nullptr, 0);
    for (int fd : {ready[0], ready[1], stop[0], stop[1]}) ::close(fd);

    // With no permission bits left, even the read-only open that worked above is refused to anyone
    // but root, which is why the attempt runs in the other user's process.
    fs::permissions(lockFile, fs::perms::none);
    const std::string said = InAnotherUsersProcess([&](std::string& say) {
        if (!Engine::InstanceLock::TryAcquire(dir.string(), say)) return;
        say = "acquired";
    });
    EXPECT_NE(said.find("the lock file " + lockFile.string() + " cannot be opened: Permission denied"), std::string::npos)
        << said;
    EXPECT_NE(said.find("remove it"), std::string::npos) << said;
    // Only a test run as root has a file owner different from the child's user; otherwise both are
    // the same and no owner is expected.
    if (::getuid() == 0) {
        EXPECT_NE(said.find("(it belongs to root)"), std::string::npos) << said;
    }
}

TEST_F(AppStartupTest, ALogFileThatCannotBeOpenedIsSaidAndTheLogGoesOn) {
    // A folder under the log's name makes the open fail for any user, where permission bits would
    // not stop root.
    fs::create_directories(dir / "brindle.log");
    Engine::LogCapture log;
    EXPECT_FALSE(Engine::Log::SetFile((dir / "brindle.log").string()));
    EXPECT_TRUE(log.Contains("the log file " + (dir / "brindle.log").string() + " cannot be opened (it is a folder)"))
        << log.All();
    Engine::Log::Info("still logging");
    EXPECT_TRUE(log.Contains("still logging"));
    EXPECT_TRUE(Engine::Log::SetFile((dir / "other.log").string()));
    Engine::Log::Info("into the file");
    Engine::Log::SetFile("");
    std::ifstream in(dir / "other.log");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("into the file"), std::string::npos);
}

TEST(NowOption, TakesOnlyTheSupportedYears) {
    struct Case {
        const char* text;
        bool ok;
        const char* says;
    };
    // The rows sit on both sides of the limits: 1970-01-02 passes and 1969-12-31 does not,
    // 2199-12-31 passes and 2200-01-01 does not. A well-formed date out of range is told the
    // range, while month 13 or a plain word is told the format.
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
    // The promotion row is a single text: adjacent string literals are joined when compiled.
    const Case cases[] = {
        {R"({"gameServer": 8642, "countryCode": "DE"})", R"(member "gameServer" should be a string, not number)"},
        {R"({"consentRequired": "yes", "countryCode": "DE"})", R"(member "consentRequired" should be true or false)"},
        {R"({"gameServr": "http://x", "countryCode": "DE"})", R"(unknown member "gameServr")"},
        {R"({"gameServer": "http://127.0.0.1:9", "countryCode": "DE"})", ""},
        {R"({"promotionSizeMode": "custom", "promotionPanelSize": "960x170", "promotionCellSize": "140x140",)"
         R"( "promotionCellSpacing": "40x10", "promotionShowMode": "auto", "promotionShowDelay": 2, "countryCode": "DE"})",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this, a value from the row before could answer for one the current file leaves
        // out.
        Engine::Settings::Clear();
        Engine::Settings::Declare(App::KnownSettings());
        std::ofstream(dir / "settings.json") << c.json;
        Engine::LogCapture log;
        // A bad member does not make the file fail; LoadFile returns false for the broken files of
        // the next test.
        EXPECT_TRUE(Engine::Settings::LoadFile((dir / "settings.json").string()));
        EXPECT_EQ(Engine::Settings::GetString("countryCode", ""), "DE") << "the rest of the file applies";
        EXPECT_EQ(Engine::Settings::GetBool("consentRequired", false), false);
        if (*c.reported) {
            EXPECT_TRUE(log.Contains(c.reported)) << log.All();
            EXPECT_TRUE(log.Contains((dir / "settings.json").string()));
            // Holds for each reported row: the member has the wrong kind in the first, is absent
            // in the second and misspelt in the third.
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
    // The first text is 15 characters long, so column 16 is just past its end, where the value is
    // missing. 1e400 is beyond the largest double, about 1.8e308. The null text leaves no file at
    // all.
    const Case cases[] = {{"{\"gameServer\": ", "is not valid JSON (parse error at line 1, column 16"},
                          {"[1, 2]", "is not a JSON object"},
                          {"{\"adsBannerFill\": 1e400}", "holds a number too large to read"},
                          {nullptr, "cannot be read"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        fs::remove(dir / "settings.json");
        if (c.text) std::ofstream(dir / "settings.json") << c.text;
        Engine::LogCapture log;
        EXPECT_FALSE(Engine::Settings::LoadFile((dir / "settings.json").string()));
        EXPECT_TRUE(log.Contains(c.reported)) << log.All();
    }
}

// However the file is broken around it, a pass phrase of one's own is never logged; the
// file's trouble still is, by where it lies.
TEST_F(AppStartupTest, ThePassPhraseNeverReachesTheLog) {
    // Broken in turn: an unclosed string, a bad escape, a raw tab, a byte that is not UTF-8, and
    // bare words with and without a literal or digit in front. Then come well-formed values of the
    // wrong kind and a trailing comma. A message quoting the text where reading stopped would give
    // the phrase away.
    const char* texts[] = {
        R"({"contentPassPhrase": "Quokka-77)",
        R"({"contentPassPhrase": "Quokka-77\q"})",
        "{\"contentPassPhrase\": \"Quokka\t-77\"}",
        "{\"contentPassPhrase\": \"Quokka-77\xff\"}",
        R"({"contentPassPhrase": Quokka-77})",
        R"({"contentPassPhrase": falseQuokka-77})",
        R"({"contentPassPhrase": 1Quokka-77})",
        R"({"contentPassPhrase": 77123456})",
        R"({"contentPassPhrase": ["Quokka-77"]})",
        R"({"contentPassPhrase": {"Quokka-77": 1}})",
        R"({"contentPassPhrase": "Quokka-77",})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Engine::Settings::Clear();
        Engine::Settings::Declare(App::KnownSettings());
        std::ofstream(dir / "settings.json", std::ios::trunc) << text;
        Engine::LogCapture log;
        // The result is left unchecked because it differs by row: a value of the wrong kind does
        // not fail the file, broken JSON does.
        Engine::Settings::LoadFile((dir / "settings.json").string());
        // Silence is no pass: the trouble must be logged with the file's name.
        EXPECT_TRUE(log.Contains((dir / "settings.json").string())) << log.All();
        EXPECT_FALSE(log.Contains("Quokka")) << log.All();
        EXPECT_FALSE(log.Contains("77123456")) << log.All();
    }
}

TEST(CommandLine, NumbersMustBeFiniteAndALanguageNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* says;  // null: accepted
    };
    // Comparisons with nan are false, so a plain "below 0 or above 1" test would accept it. 1e999
    // does not fit a double. Language names match by exact case: French passes, french does not.
    const Case cases[] = {
        {{"--bot-accuracy", "0.5"}, nullptr},
        {{"--bot-accuracy", "nan"}, "--bot-accuracy needs a number from 0 to 1, not 'nan'"},
        {{"--bot-accuracy", "-nan"}, "--bot-accuracy needs a number from 0 to 1"},
        {{"--bot-accuracy", "inf"}, "--bot-accuracy needs a number from 0 to 1"},
        {{"--run-for", "2.5"}, nullptr},
        {{"--run-for", "nan"}, "--run-for needs a number of seconds, not 'nan'"},
        {{"--run-for", "inf"}, "--run-for needs a number of seconds"},
        {{"--run-for", "1e999"}, "--run-for needs a number of seconds"},
        {{"--language", "French"}, nullptr},
        {{"--language", ""}, "--language takes English, Spanish, Portuguese, French or German, not ''"},
        {{"--language", "french"}, "not 'french'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        App::Options options;
        std::string error;
        EXPECT_EQ(App::ParseCommandLine(c.args, options, error), c.says == nullptr) << error;
        if (c.says) {
            EXPECT_NE(error.find(c.says), std::string::npos) << error;
        }
    }
}

TEST_F(AppStartupTest, ContentIsCheckedBeforeTheGameStarts) {
    struct Case {
        const char* name;
        std::string resources;
        const char* passPhrase;  // null: the shipped one
        const char* says;        // null: fine
    };
    fs::create_directories(dir / "empty");
    const Case cases[] = {
        {"the built content", BRINDLE_TEST_RESOURCES, nullptr, nullptr},
        {"no such directory", (dir / "nowhere").string(), nullptr, "does not exist"},
        {"a directory without content", (dir / "empty").string(), nullptr, "is missing or unreadable"},
        {"a wrong pass phrase", BRINDLE_TEST_RESOURCES, "not the phrase", "contentPassPhrase"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the pass phrase a row may have set, so that rows without one use the shipped
        // phrase.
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
