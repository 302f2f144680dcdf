// The built game as a player starts it: two on one data directory, a termination signal
// during --autoplay, bad command-line values and settings, a missing content directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/InstanceLock.h"
#include "game/UI/View/ViewType.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Starts the real game binary as a child process and judges it by its exit status, its two output
// streams and the files it leaves. Start forks and redirects the output into the test's folder,
// Wait collects the child and fills an Outcome, and RunGame does both. The output files have fixed
// names and are overwritten by the next start, so a test runs one child at a time. Signals and
// exit codes share one status number.
struct Outcome {
    int status = -1;  // the exit status, or 128 + the signal that ended it
    std::string out, err;
};

// A file that doesn't exist yet reads as an empty string, which lets a test poll the child's
// output before the child has created it.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = TestSupport::FreshTestFolder("brindle-run");
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts the game; its output goes to files in the test's folder.
    pid_t Start(std::vector<std::string> args) {
        args.insert(args.begin(), {BRINDLE_BINARY, "--headless", "--data-dir", (dir / "data").string(),
                                   "--resources", BRINDLE_TEST_RESOURCES, "--now", "2026-12-23T09:00:00", "--seed", "3"});
        // Made before the fork: the child of a process with threads may only make calls that
        // take no lock (no allocation) until it runs the game.
        const std::string out = (dir / "out.txt").string();
        const std::string err = (dir / "err.txt").string();
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t child = ::fork();
        if (child == 0) {
            const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(126);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return child;
    }
    Outcome Wait(pid_t child) {
        int raw = 0;
        ::waitpid(child, &raw, 0);
        Outcome r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        r.out = ReadAll(dir / "out.txt");
        r.err = ReadAll(dir / "err.txt");
        return r;
    }
    Outcome RunGame(std::vector<std::string> args) { return Wait(Start(std::move(args))); }

    // The stored player record's text, empty when there is none.
    std::string StoredPlayer() {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "data" / "preferences.db").c_str(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Brindle_User_Player'", -1, &s, nullptr);
        std::string text;
        if (sqlite3_step(s) == SQLITE_ROW) text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        sqlite3_close(db);
        return text;
    }
    // A store that holds only this player record, as the game writes it.
    void StorePlayer(const std::string& json) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "data" / "preferences.db").c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES('Brindle_User_Player', ?)", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, json.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_finalize(s);
        sqlite3_close(db);
    }

    // The highest "currentLevel" of the stored player record.
    int StoredCurrentLevel() {
        const std::string text = StoredPlayer();
        int best = -1;
        std::regex level("\"currentLevel\":(\\d+)");
        for (std::sregex_iterator it(text.begin(), text.end(), level), end; it != end; ++it) {
            best = std::max(best, std::stoi((*it)[1]));
        }
        return best;
    }

    fs::path dir;
};

TEST_F(GameRunTest, ASecondGameOnTheSameDataDirectoryRefusesToStartAndTouchesNothing) {
    std::string error;
    // The test process holds the lock itself and plays the part of the first game. `first` has to
    // live until the child has ended.
    auto first = Engine::InstanceLock::TryAcquire((dir / "data").string(), error);
    ASSERT_TRUE(first) << error;
    // Deliberately not a database: if the second game opened or rewrote the file, the comparison
    // at the end would show it.
    std::ofstream(dir / "data" / "preferences.db") << "the first game's records";
    Outcome r = RunGame({"--autoplay", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("already running on the data directory"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadAll(dir / "data" / "preferences.db"), "the first game's records");
    EXPECT_NE(ReadAll(dir / "data" / "brindle.log").find("already running"), std::string::npos);
}

TEST_F(GameRunTest, ATerminationSignalStopsAutoplaySavesAndReportsOnlyWhatIsStored) {
    // Far more levels than the bot should finish before the signal arrives; the check that fewer
    // than 1000 were won confirms the run was cut short.
    pid_t child = Start({"--autoplay", "1000"});
    // Once the bot plays, ask the game to stop: whatever it finished by then is reported.
    for (int i = 0; i < 600 && ReadAll(dir / "err.txt").find("Level collections loaded") == std::string::npos; ++i) {
        ::usleep(50'000);
    }
    // The polling loop also ends after 600 waits of 50 ms, about 30 s, so this tells a game that
    // got going from one that never did.
    ASSERT_NE(ReadAll(dir / "err.txt").find("Level collections loaded"), std::string::npos) << ReadAll(dir / "err.txt");
    ::kill(child, SIGTERM);
    Outcome r = Wait(child);
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
    EXPECT_NE(r.err.find("stopped by SIGTERM"), std::string::npos) << r.err;
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(r.out, summary, std::regex("autoplay: (\\d+) levels, (\\d+) won"))) << r.out;
    const int won = std::stoi(summary[2]);
    int highestWon = 0, lines = 0;
    std::regex wonLine("level (\\d+): won\n");
    // Counts the lines and finds the highest level won. The count must match the summary, and the
    // highest level is compared with the store.
    for (std::sregex_iterator it(r.out.begin(), r.out.end(), wonLine), end; it != end; ++it, ++lines) {
        highestWon = std::max(highestWon, std::stoi((*it)[1]));
    }
    EXPECT_EQ(lines, won);
    EXPECT_LT(won, 1000);
    // No record at all is the same as no level won.
    EXPECT_GE(std::max(StoredCurrentLevel(), 0), highestWon) << "a reported win is in the store";
}

// Winning the last level is a win even though the current level stays on it; the all-complete
// screen follows and the bot plays the last level again.
TEST_F(GameRunTest, AutoplayWinningTheLastLevelReportsAWin) {
    StorePlayer(R"({"levelDatas":{"English":{"Normal":{"unlockLevel":1023,"currentLevel":1023}}}})");
    Outcome r = RunGame({"--autoplay", "2"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("level 1024: won\nlevel 1024: won\nautoplay: 2 levels, 2 won, 0 lost"), std::string::npos)
        << r.out;
    const std::string player = StoredPlayer();
    EXPECT_NE(player.find(R"("unlockLevel":1024)"), std::string::npos) << player;
    EXPECT_NE(player.find(R"("currentLevel":1023)"), std::string::npos) << player;
}

// Network time-outs count real seconds while headless frames run far faster: the bot waits
// for the loading screen's update check to give up instead of giving up first itself.
TEST_F(GameRunTest, AutoplayWaitsOutAGameServerThatNeverAnswers) {
    TestSupport::LoopbackServer silent(TestSupport::LoopbackServer::Mode::Hang);
    std::ofstream(dir / "settings.json") << R"({"gameServer": ")" << silent.Url() << R"(", "connectivityProbe": ")"
                                         << silent.Url("/probe") << R"("})";
    Outcome r = RunGame({"--autoplay", "1", "--settings", (dir / "settings.json").string()});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("level 1: won\nautoplay: 1 levels, 1 won"), std::string::npos) << r.out << r.err;
}

TEST_F(GameRunTest, BadStartingPointsEndWithOneLineAndAStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game reads it.
    std::ofstream(dir / "bad.json") << R"({"gameServer": 1, "colour": "red"})";
    const Case cases[] = {
        {{"--now", "2400-01-01T00:00:00"}, 2, "--now takes a date-time from the year 1970 to 2199"},
        {{"--resources", (dir / "nowhere").string()}, 2, "does not exist"},
        {{"--settings", (dir / "bad.json").string(), "--autoplay", "1"}, 0, "unknown member \"colour\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Outcome r = RunGame(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // A refused start prints its one line and nothing more. The case with the unknown setting
        // goes on to play, so its log may be longer.
        if (c.status != 0) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
}

// What a player may find in the data directory after a crash, a disk tool or a hand edit:
// none of it stops the game, each is said once.
TEST_F(GameRunTest, DamagedFilesInTheDataDirectoryAreSaidAndTheGameStarts) {
    fs::create_directories(dir / "data" / "notifications.json");
    fs::create_directories(dir / "data" / "brindle.log");
    std::ofstream(dir / "big.json") << R"({"adsBannerFill": 1e400})";
    Outcome r = RunGame({"--settings", (dir / "big.json").string(), "--run-for", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("cannot be opened (it is a folder); this run logs to the terminal only"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("holds a number too large to read"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("notifications.json was not a file; it is moved to"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Background template missing"), std::string::npos) << r.err;

    std::ofstream(dir / "data" / "notifications.json") << R"({"notifications":[{"id":1,"fireTime":5,"title":5,"sound":"yes"}]})";
    r = RunGame({"--run-for", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("the schedule " + (dir / "data" / "notifications.json").string() + " is damaged"),
              std::string::npos)
        << r.err;
}

}  // namespace

// Every text of every picture of the tour, in each language, the house ads' included, is
// set at a readable size, fits its place, keeps clear of the others and stands out from
// what lies behind it (the tour says which one does not).
class TourLanguageTest : public GameRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TourLanguageTest, EveryTextIsReadable) {
    const Outcome r = RunGame({"--tour", (dir / "tour").string(), "--language", GetParam()});
    ASSERT_NE(r.out.find(" 0 missing"), std::string::npos) << r.out;
    std::istringstream lines(r.out);
    int checked = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("tour: ", 0) != 0) continue;
        ++checked;
        for (const char* fault : {"px, below", "does not fit its rectangle", "runs into", "has a contrast of"}) {
            EXPECT_EQ(line.find(fault), std::string::npos) << line;
        }
    }
    EXPECT_GT(checked, 30);
}

INSTANTIATE_TEST_SUITE_P(Languages, TourLanguageTest,
                         ::testing::Values("English", "Spanish", "Portuguese", "French", "German"));

// Every view the game has gets a picture (or the tour says it has none yet), and the player's
// own data directory is never written.
TEST_F(GameRunTest, TheTourPicturesEveryViewOnDataOfItsOwn) {
    const fs::path tour = dir / "tour";
    const Outcome r = RunGame({"--tour", tour.string()});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The run's log and lock are there, as for any start; no record, no analytics.
    for (const char* record : {"preferences.db", "analytics.jsonl"}) EXPECT_FALSE(fs::exists(dir / "data" / record)) << record;
    using Brindle::UI::View::ViewType;
    for (int i = 0; i <= static_cast<int>(ViewType::Progress); ++i) {
        const std::string name(Brindle::UI::View::ToString(static_cast<ViewType>(i)));
        if (name.empty()) continue;
        SCOPED_TRACE(name);
        if (r.out.find("tour: " + name + ": not in this build yet") != std::string::npos) continue;
        int pictures = 0;
        for (const auto& entry : fs::directory_iterator(tour)) {
            const std::string file = entry.path().filename().string();
            if (file != name + ".png" && file.rfind(name + "-", 0) != 0) continue;
            ++pictures;
            const std::string bytes = ReadAll(entry.path());
            EXPECT_EQ(bytes.substr(1, 3), "PNG") << file;
        }
        EXPECT_GT(pictures, 0);
    }
}
