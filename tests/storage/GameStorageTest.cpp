/*
 * Checks which game records StorageSystem writes, when it writes them, and what is left after a
 * restart, a locked database or a killed process. A record is stored with its defaults at first
 * access and afterwards only when it has changed; the recorded list of written keys makes this
 * visible. Resetting Engine::Prefs between two storages plays the part of a restart. The crash
 * tests fork a child that saves and gets killed, then the parent opens the same store and checks
 * what it finds. The last tests tie saving to pause and quit and pin the resource paths.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "GameFramework/Runtime/ApplicationController.h"
#include "StorageFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/Storage/StorageSystem.h"

using namespace Brindle::Storage;
using GameFramework::Localization::Language;

namespace {

using GameStorage = RecordingStorage<Brindle::Storage::StorageSystem>;

class GameStorageTest : public StorageTest {};

// German and AT reappear in the stored text as "language":4 and "region":"AT", which shows that
// new records take their values from here.
RecordDefaults Defaults() {
    RecordDefaults d;
    d.defaultLanguage = Language::German;
    d.countryCode = [] { return std::string("AT"); };
    return d;
}

// The getters are called for their side effect of loading or creating the record. Their order here
// is the order of keys the first-access test expects.
void TouchAll(Brindle::Storage::StorageSystem& s) {
    s.Application().Version();
    auto& u = s.UserData();
    u.Player();
    u.Settings();
    u.Strategy();
    u.DailyReward();
    u.Rate();
    u.Guide();
    u.WinningStreak();
    u.Contrast();
    u.Other();
    u.Category();
}

}  // namespace

TEST_F(GameStorageTest, EveryRecordIsStoredUnderItsKeyAtFirstAccess) {
    GameStorage storage(Defaults());
    EXPECT_TRUE(storage.written.empty()) << "nothing is loaded at construction";
    TouchAll(storage);
    EXPECT_EQ(storage.written,
              (std::vector<std::string>{"Brindle_Application_Version", "Brindle_User_Player", "Brindle_User_Settings",
                                        "Brindle_User_Strategy", "Brindle_User_DailyReward", "Brindle_User_Rate",
                                        "Brindle_User_Guide", "Brindle_User_WinningStreak", "Brindle_User_Contrast",
                                        "Brindle_User_Other", "Brindle_User_category"}));
    // The whole text is compared, so field names, their spelling and their order all count as part
    // of the stored format.
    EXPECT_EQ(Stored("Brindle_User_Settings"),
              R"({"language":4,"musicEnable":true,"soundEnable":true,"noticationEnable":true})");
    EXPECT_EQ(Stored("Brindle_Application_Version"),
              R"({"installVersion":-1,"currentVersion":-1,"region":"AT","update config cache":"","launchCount":0})");
    storage.written.clear();
    TouchAll(storage);
    // Records already held are handed out again without another write.
    EXPECT_TRUE(storage.written.empty());
}

TEST_F(GameStorageTest, SaveWritesOnlyWhatChangedAndSurvivesARestart) {
    {
        GameStorage storage(Defaults());
        TouchAll(storage);
        storage.written.clear();
        storage.SaveStorageData();
        // First access has already stored the defaults, so untouched records are not dirty.
        EXPECT_TRUE(storage.written.empty());

        storage.UserData().Settings().SetMusicEnable(false);
        storage.SaveStorageData();
        EXPECT_EQ(storage.written, std::vector<std::string>{"Brindle_User_Settings"});

        storage.written.clear();
        storage.UserData().Other().SetAppUpdateRemindCount(2);
        storage.Application().Version().SetLaunchCount(1);
        storage.UserData().Player().SetGemBalance(999);
        storage.SaveStorageData();
        // The changes were made in the order Other, Version, Player; the save follows its own
        // fixed record order instead.
        EXPECT_EQ(storage.written,
                  (std::vector<std::string>{"Brindle_Application_Version", "Brindle_User_Player", "Brindle_User_Other"}));
        storage.UserData().Player().SetGemBalance(5);  // not saved: lives in memory only
    }
    Engine::Prefs::Reset();  // as after a restart
    GameStorage storage(Defaults());
    EXPECT_FALSE(storage.UserData().Settings().MusicEnable());
    // 999 is the last saved balance. The later 5 is gone, so destroying a storage does not save
    // it.
    EXPECT_EQ(storage.UserData().Player().GemBalance(), 999);
    EXPECT_EQ(storage.UserData().Other().AppUpdateRemindCount(), 2);
    EXPECT_EQ(storage.Application().Version().LaunchCount(), 1);
    // Records found in the store are read without being written again.
    EXPECT_TRUE(storage.written.empty());
}

// The store stays locked by another process past its wait through one save and one first
// access: nothing of either lands, every record concerned stays dirty, and the next save
// writes them all.
TEST_F(GameStorageTest, ASaveThatDoesNotLandIsWrittenByTheNextOne) {
    {
        GameStorage storage(Defaults());
        storage.Application().Version();
        storage.UserData().Player();
        storage.UserData().Settings();
        storage.UserData().Player().SetGemBalance(777);
        storage.UserData().Settings().SetMusicEnable(false);
        sqlite3* other = nullptr;
        // A second connection stands in for the other process; its exclusive transaction keeps the
        // storage's own writes out until the rollback.
        ASSERT_EQ(sqlite3_open((dir_ / "preferences.db").c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        storage.UserData().Rate();  // first access: its defaults cannot be stored now
        storage.SaveStorageData();
        // Player is dirty through its change and Rate because its first store failed; the
        // container reports dirty while its records are.
        EXPECT_TRUE(storage.UserData().IsDirty());
        EXPECT_TRUE(storage.UserData().Player().IsDirty());
        EXPECT_TRUE(storage.UserData().Rate().IsDirty());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        storage.written.clear();
        storage.SaveStorageData();
        // The version record is missing from the list because it was stored before the lock was
        // taken and has not changed since.
        EXPECT_EQ(storage.written,
                  (std::vector<std::string>{"Brindle_User_Player", "Brindle_User_Settings", "Brindle_User_Rate"}));
        EXPECT_FALSE(storage.UserData().IsDirty());
    }
    Engine::Prefs::Reset();  // as after a restart
    GameStorage storage(Defaults());
    EXPECT_EQ(storage.UserData().Player().GemBalance(), 777);
    EXPECT_FALSE(storage.UserData().Settings().MusicEnable());
    storage.UserData().Rate();
    EXPECT_TRUE(storage.written.empty()) << "every record was stored";
}

// A storage that dies in the middle of a save, after `survive` records were written.
class DyingStorage : public Brindle::Storage::StorageSystem {
public:
    DyingStorage(RecordDefaults d, int survive_) : StorageSystem(std::move(d)), survive(survive_) {}
    // With survive at 3, the calls see 3, 2 and 1 and write their records; the fourth sees 0 and
    // kills the process before writing. SIGKILL cannot be caught, so no destructor or handler gets
    // to tidy up.
    void SaveStringStorageData(const std::string& text, const GameFramework::Storage::PathParts& paths) override {
        if (dying && survive-- == 0) ::kill(::getpid(), SIGKILL);
        StorageSystem::SaveStringStorageData(text, paths);
    }
    // While false, survive is not counted down, so writes made at first access do not use it up.
    bool dying = false;
    int survive;
};

TEST_F(GameStorageTest, ACrashInTheMiddleOfASaveLeavesEveryRecordOld) {
    {
        // Stores a full set of defaults first, giving the child old values to overwrite.
        GameStorage storage(Defaults());
        TouchAll(storage);
    }
    // Drops the parent's store before the fork, because an SQLite connection must not be carried
    // into a child process.
    Engine::Prefs::Reset();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Five records are changed below and three may be written, so the kill falls inside the
        // save.
        DyingStorage storage(Defaults(), 3);
        TouchAll(storage);
        storage.Application().Version().SetLaunchCount(5);
        storage.UserData().Player().SetGemBalance(1);
        storage.UserData().Settings().SetSoundEnable(false);
        storage.UserData().Rate().SetIsRateShown(true);
        storage.UserData().Other().SetAppUpdateRemindCount(4);
        storage.dying = true;
        storage.SaveStorageData();
        ::_exit(0);  // not reached
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that got through the save would exit normally and fail here, instead of letting the
    // checks below pass for the wrong reason.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the save was meant to die after three records";

    GameStorage storage(Defaults());
    // All five changed records must show their old values, including those handed over before the
    // kill: a save lands as a whole or not at all.
    EXPECT_EQ(storage.Application().Version().LaunchCount(), 0);
    EXPECT_EQ(storage.UserData().Player().GemBalance(), 300);
    EXPECT_TRUE(storage.UserData().Settings().SoundEnable());
    EXPECT_FALSE(storage.UserData().Rate().IsRateShown());
    EXPECT_EQ(storage.UserData().Other().AppUpdateRemindCount(), 0);
}

// A game that saves over and over is killed at a random moment, several times over: every
// start finds one whole save, the last one that was reported done or the one after it, never
// a mix of two saves and never a torn record.
TEST_F(GameStorageTest, AKillAtARandomMomentOfSavingLeavesOneWholeSave) {
    // Generation g of the saves: a few records of both containers, and a list that grows.
    auto generation = [](Brindle::Storage::StorageSystem& s) {
        // The balance is taken as the generation and the other records are held against it, so a
        // mix of two saves shows up as a mismatch.
        const std::int32_t g = s.UserData().Player().GemBalance();
        EXPECT_EQ(s.Application().Version().LaunchCount(), g);
        EXPECT_EQ(s.UserData().Other().AppUpdateRemindCount(), g);
        EXPECT_EQ(s.UserData().WinningStreak().WinningStreakCount(), g);
        EXPECT_EQ(s.UserData().DailyReward().RewardDay(), g);
        // The list starts over every 40 generations: 39 gives 39 entries, 40 gives none, 41 gives
        // one.
        EXPECT_EQ(s.UserData().Category().LanguageSelectInfos()[Language::English].tagSelectInfos.size(),
                  static_cast<std::size_t>(g % 40));
        return g;
    };
    {
        GameStorage storage(Defaults());
        TouchAll(storage);
        // A new player starts with 300 gems while the launch and remind counts start at 0, so the
        // balance is set to 0 to make generation 0 consistent.
        storage.UserData().Player().SetGemBalance(0);
        storage.SaveStorageData();
    }
    // The fixed seed repeats the same waits and delays, though the exact point of the kill still
    // depends on scheduling.
    std::mt19937 random(20261223);
    std::int32_t reported = 0;
    for (int round = 0; round < 6; ++round) {
        // Closes the parent's store before each fork, so the child opens its own.
        Engine::Prefs::Reset();
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            Brindle::Storage::StorageSystem storage(Defaults());
            // Carries on from the generation the previous round left in the store, and runs until
            // killed.
            for (std::int32_t g = storage.UserData().Player().GemBalance() + 1;; ++g) {
                storage.Application().Version().SetLaunchCount(g);
                storage.UserData().Player().SetGemBalance(g);
                storage.UserData().Other().SetAppUpdateRemindCount(g);
                storage.UserData().WinningStreak().SetWinningStreakCount(g);
                storage.UserData().DailyReward().SetRewardDay(g);
                auto& tags = storage.UserData().Category().LanguageSelectInfos()[Language::English].tagSelectInfos;
                tags.clear();
                for (int t = 0; t < g % 40; ++t) tags[static_cast<Brindle::Strategy::Category::TagType>(t)].doNotShowAgain = true;
                storage.SaveStorageData();
                // The number is sent only after the save has returned, so whatever the parent
                // reads was already reported done.
                if (::write(done[1], &g, sizeof g) != sizeof g) ::_exit(1);
            }
        }
        ::close(done[1]);
        // Let some saves finish, then kill somewhere inside a later one.
        const int wait = static_cast<int>(random() % 20) + 1;
        std::int32_t g = 0;
        // Each read blocks until the child reports. If the child ends early, read returns 0 and
        // the loop stops, which works because the parent has closed its own write end.
        for (int i = 0; i < wait && ::read(done[0], &g, sizeof g) == sizeof g; ++i) reported = g;
        ::usleep(static_cast<useconds_t>(random() % 3000));
        ::kill(child, SIGKILL);
        // Once the child is reaped, the pipe may still hold reports. Reading it to the end brings
        // reported up to date: if the loop above stopped at 12 and the child had sent 15, it
        // becomes 15.
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(done[0], &g, sizeof g) == sizeof g) reported = g;
        ::close(done[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        Engine::Prefs::Reset();
        // Has to exist before the storage, so that messages logged while records load are
        // captured.
        Engine::LogCapture log;
        Brindle::Storage::StorageSystem storage(Defaults());
        const std::int32_t found = generation(storage);
        // One more than reported is right when the kill came after the save landed but before its
        // number was sent: with 15 reported, 15 or 16 may be found.
        EXPECT_TRUE(found == reported || found == reported + 1) << "found " << found << ", reported " << reported;
        EXPECT_FALSE(log.Contains("cannot be read")) << log.All();
        // Rules out that the values came from a store held in memory instead of the file.
        EXPECT_FALSE(Engine::Prefs::Store().InMemory());
        // The next child starts from what was found, which may be one past the last report.
        reported = found;
    }
}

class GameStorageEngineTest : public EngineTest {
protected:
    TempDataDir data_;
};

TEST_F(GameStorageEngineTest, PauseAndQuitSaveTheDirtyRecordsResumeDoesNot) {
    // The controller is in place before Initialize(); its quit event is raised by hand further
    // down.
    auto* app = Engine::GameObject::Create("App")->AddComponent<GameFramework::ApplicationController>();
    GameStorage storage(Defaults());
    storage.Initialize();
    // Guide is loaded but left unchanged, so the pause must write Rate alone.
    storage.UserData().Guide();
    storage.UserData().Rate().SetIsRateShown(true);
    storage.written.clear();

    // False means resume: the dirty Rate record has to stay unwritten until the real pause below.
    Engine::Application::NotifyPause(false);
    EXPECT_TRUE(storage.written.empty());
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(storage.written, std::vector<std::string>{"Brindle_User_Rate"});
    EXPECT_EQ(Stored("Brindle_User_Rate"), R"({"isRateShown":true})");

    storage.written.clear();
    storage.UserData().Guide().GuideComplted();
    app->OnQuit().Invoke();
    // Rate is absent because the pause already saved it and left it clean.
    EXPECT_EQ(storage.written, std::vector<std::string>{"Brindle_User_Guide"});
}

TEST(ResourcePaths, FollowTheLayout) {
    using GameFramework::Storage::Path;
    using Brindle::Strategy::Category::TagType;
    using Brindle::Strategy::Region::RegionType;
    // The path carries no extension; the file behind this one is Config.bytes, as the
    // configuration loading test writes it.
    EXPECT_EQ(Path::GetResourcePath(ResourcePath::ConfigPath()), "Brindle/Configs/Config");
    EXPECT_EQ(Path::GetResourcePath(ResourcePath::GetLevelPath(Language::English, RegionType::Normal,
                                                               TagType::Addition_1Digits, Brindle::GameMode::Normal)),
              "Brindle/Levels/English/Normal/Addition_1Digits/Level");
    EXPECT_EQ(Path::GetResourcePath(ResourcePath::GetLocalizationTextPath(Language::French)), "Brindle/Localizations/Texts/French");
    EXPECT_EQ(Path::GetResourcePath(ResourcePath::GetLocalizationSpritePath(Language::French)),
              "Brindle/Localizations/Sprites/French");
    EXPECT_EQ(Path::GetResourcePath(ResourcePath::GetImagePath("Triangle")), "Brindle/Images/Triangle");
    EXPECT_EQ(Path::GetResourcePath(ResourcePath::TestViewPath()), "Brindle/Prefabs/Test/TestView");
    // The game mode names the last segment here, whereas the level path above ends in a fixed
    // Level.
    EXPECT_EQ(Path::GetResourcePath(ResourcePath::GetViewPath(Brindle::GameMode::Normal)), "Brindle/Prefabs/View/Normal");
}
