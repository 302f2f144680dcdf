// What start-up makes of stored values that the game cannot use (a record edited by hand,
// written by a newer version, or grown past its bounds), and that finished levels and landed
// gems are on disk as they happen.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "GameFramework/Runtime/Storage/StorageSystem.h"
#include "engine/core/Log.h"
#include "game/Player/GemSpawner.h"
#include "game/Storage/PlayerData.h"

namespace GameTesting {
namespace {

using Brindle::GameMode;
using Brindle::Storage::PlayerData;

// These must match the keys the game uses. With another key, start-up would never see the text a
// test stores, and the corrections under test would not run.
constexpr const char* kPlayerKey = "Brindle_User_Player";
constexpr const char* kVersionKey = "Brindle_Application_Version";
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// Tests here put raw JSON under a key before Boot, let start-up read it, and then compare both the
// live player and the text written back. The level counts set the bounds: 8 for Normal and 3 for
// Addition_1Digits.
class StoredValuesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Eight levels of Normal in English and German; Addition_1Digits has three.
        WriteContent({.languages = {Language::English, Language::German},
                      .levelCounts = {{TagType::Normal, 8}, {TagType::Addition_1Digits, 3}}});
        RegisterViewTemplates();
        // Has to follow the registration above, since it takes one template out again.
        Engine::Templates::Unregister("Brindle/Prefabs/View/Loading");
    }
    // Gives the live data of the running game, so the reference is for use between Boot and
    // ShutDown.
    static Brindle::Storage::LevelData& Data(Language language, TagType tag = TagType::Normal) {
        return Player().GetLevelData(language, tag, GameMode::Normal);
    }
    // Parses the stored text into a new record on each call, independent of the live player. A
    // parse failure is reported with EXPECT, because ASSERT cannot be used in a function that
    // returns a value; the caller then still gets a record.
    static std::unique_ptr<PlayerData> StoredPlayer() {
        auto record = std::make_unique<PlayerData>();
        EXPECT_TRUE(GameFramework::Storage::StorageSystem::ParseStoredText(Stored(kPlayerKey), *record, {"Test"}));
        return record;
    }
};

// Level progress as stored: {"unlockLevel":u,"unlockQuestion":q,"unlockLevelFailCount":f,"currentLevel":c}.
std::string Progress(int u, int c, int q = 0, int f = 0) {
    // The arguments come in another order than the members: Progress(5, 4, 2, 1) stores
    // unlockLevel 5, currentLevel 4, unlockQuestion 2 and unlockLevelFailCount 1. The hint word is
    // always "7", a good value that must survive next to bad ones.
    return R"({"unlockLevel":)" + std::to_string(u) + R"(,"unlockQuestion":)" + std::to_string(q) +
           R"(,"unlockLevelFailCount":)" + std::to_string(f) + R"(,"currentLevel":)" + std::to_string(c) +
           R"(,"hintWord":"7"})";
}

TEST_F(StoredValuesTest, OutOfRangeValuesAreBroughtIntoRangeAndTheRestIsKept) {
    struct Case {
        const char* name;
        std::string player;  // members of the stored player record besides the item counts
        // The balance expected after start-up, which has by then moved the cache into it.
        std::int32_t balance;
        struct Level {
            Language language;
            TagType tag;
            int unlockLevel, currentLevel, unlockQuestion, failCount;
        };
        std::vector<Level> levels;
        // Each text listed must be logged exactly once. Corrections that are not listed do not
        // fail the case: the negative indexes also change currentLevel and unlockQuestion, for
        // example.
        std::vector<std::string> logged;  // each correction names the record and the member
    };
    // unlockLevel may equal the level count, meaning all are finished, while currentLevel is an
    // index and stops one lower: with 8 levels, 50 becomes 8 and 60 becomes 7. currentLevel also
    // may not pass unlockLevel, so 5 with 2 unlocked becomes 2. For gems, 1999999990 plus a cache
    // of 50 ends at kMaxGems with an empty cache. Two values of 2147483647 would overflow 32 bits
    // if they were added as stored.
    const Case cases[] = {
        {"negative gems", R"("gemBalance":-5,"gemCache":-7)", 0, {}, {"gemBalance held -5", "gemCache held -7"}},
        {"gems above the cap", R"("gemBalance":2100000000,"gemCache":0)", PlayerData::kMaxGems, {},
         {"gemBalance held 2100000000"}},
        {"a cache that would overflow the balance", R"("gemBalance":1999999990,"gemCache":50)", PlayerData::kMaxGems, {}, {}},
        {"both at the largest integer", R"("gemBalance":2147483647,"gemCache":2147483647)", PlayerData::kMaxGems, {},
         {"gemBalance held 2147483647", "gemCache held 2147483647"}},
        {"level indexes beyond the tag's range",
         R"("gemBalance":123,"levelDatas":{"English":{"Normal":)" + Progress(50, 60) +
             R"(,"Addition_1Digits":)" + Progress(3, 9) + R"(},"German":{"Normal":)" + Progress(5, 4, 2, 1) + "}}",
         123,
         {{Language::English, TagType::Normal, 8, 7, 0, 0},
          {Language::English, TagType::Addition_1Digits, 3, 2, 0, 0},
          {Language::German, TagType::Normal, 5, 4, 2, 1}},
         {"levelDatas.English.Normal.unlockLevel held 50", "levelDatas.English.Normal.currentLevel held 60",
          "levelDatas.English.Addition_1Digits.currentLevel held 9"}},
        {"negative indexes and counts",
         R"("gemBalance":10,"levelDatas":{"English":{"Normal":)" + Progress(-3, -1, -2, -4) + "}}", 10,
         {{Language::English, TagType::Normal, 0, 0, 0, 0}},
         {"levelDatas.English.Normal.unlockLevel held -3", "levelDatas.English.Normal.unlockLevelFailCount held -4"}},
        {"a current level that is not unlocked yet",
         R"("gemBalance":10,"levelDatas":{"English":{"Normal":)" + Progress(2, 5) + "}}", 10,
         {{Language::English, TagType::Normal, 2, 2, 0, 0}}, {"levelDatas.English.Normal.currentLevel held 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two item counts are in range and come after the damaged members, so they show that a
        // correction does not cost the rest of the record.
        Store(kPlayerKey, "{" + c.player + R"(,"addTimeItemCount":4,"hintItemCount":5})");
        Engine::LogCapture log;
        Boot();
        EXPECT_EQ(Player().GemBalance(), c.balance);
        EXPECT_EQ(Player().GemCache(), 0);
        EXPECT_EQ(Player().AddTimeItemCount(), 4);
        EXPECT_EQ(Player().HintItemCount(), 5);
        for (const auto& l : c.levels) {
            const auto& d = Data(l.language, l.tag);
            EXPECT_EQ(d.UnlockLevel(), l.unlockLevel) << ToString(l.language) << " " << ToString(l.tag);
            EXPECT_EQ(d.CurrentLevel(), l.currentLevel) << ToString(l.language) << " " << ToString(l.tag);
            EXPECT_EQ(d.UnlockQuestion(), l.unlockQuestion);
            EXPECT_EQ(d.UnlockLevelFailCount(), l.failCount);
            EXPECT_EQ(d.HintWord(), "7");
        }
        for (const auto& text : c.logged) {
            EXPECT_EQ(log.Count(std::string(kPlayerKey) + ": member " + text), 1) << text << "\n" << log.All();
        }
        // The corrected values are what the next save writes.
        Engine::Application::NotifyPause(true);
        Engine::Application::NotifyPause(false);
        // Read before ShutDown, so the text is what the pause saved and not something written on
        // the way out.
        auto stored = StoredPlayer();
        EXPECT_EQ(stored->GemBalance(), c.balance);
        for (const auto& l : c.levels) {
            // Indexing creates an entry that is missing, so a level absent from the stored text
            // shows up as default values here, not as a crash.
            EXPECT_EQ(stored->LevelDatas()[l.language][l.tag].UnlockLevel(), l.unlockLevel);
            EXPECT_EQ(stored->LevelDatas()[l.language][l.tag].CurrentLevel(), l.currentLevel);
        }
        ShutDown();
        // The key goes only after the game has ended, so that a save at shutdown cannot bring it
        // back for the next case.
        Engine::Prefs::Store().DeleteKey(kPlayerKey);
    }
}

TEST_F(StoredValuesTest, GemAdditionsSaturateAtTheCapAndSpendingStopsAtZero) {
    Boot();
    struct Case {
        std::int32_t start;
        // 64 bits wide, because the cases go past the 32-bit range: kMaxGems plus kMaxInt does not
        // fit in the type of the balance.
        std::int64_t add;
        std::int32_t expected;
    };
    const Case cases[] = {
        {PlayerData::kMaxGems - 5, 10, PlayerData::kMaxGems},
        {PlayerData::kMaxGems, kMaxInt, PlayerData::kMaxGems},
        {5, -10, 0},
        {kMaxInt, 0, PlayerData::kMaxGems},  // a set beyond the cap is taken as the cap
    };
    // Balance and cache follow the same limits. The case that adds 0 checks the setter alone,
    // since adding nothing leaves what the set has already cut to the cap.
    for (const auto& c : cases) {
        Player().SetGemBalance(c.start);
        Player().AddGemBalance(c.add);
        EXPECT_EQ(Player().GemBalance(), c.expected) << c.start << " + " << c.add;
        Player().SetGemCache(c.start);
        Player().AddGemCache(c.add);
        EXPECT_EQ(Player().GemCache(), c.expected) << c.start << " + " << c.add;
    }
    // A flight that lands on a full balance.
    Player().SetGemCache(0);
    // There is room for one more gem, so the landing has to be cut at the cap. The cache must
    // still reach 0: the surplus is dropped and not held back for later.
    Player().SetGemBalance(PlayerData::kMaxGems - 1);
    Brindle::Player::GemSpawner::Spawn({540, 960}, 1000, 3);
    // Stops as soon as the cache is empty. The limit of 120 frames keeps a flight that never lands
    // from hanging the test, and the checks below then fail.
    for (int i = 0; i < 120 && Player().GemCache() != 0; ++i) Frames(1);
    EXPECT_EQ(Player().GemBalance(), PlayerData::kMaxGems);
    EXPECT_EQ(Player().GemCache(), 0);
}

TEST_F(StoredValuesTest, TheLaunchCountStopsAtTheLargestCount) {
    // Each start adds one to the count, which would overflow from the largest integer, so the
    // count has to stay where it is.
    Store(kVersionKey, R"({"installVersion":1,"currentVersion":1,"region":"","update config cache":"","launchCount":)" +
                           std::to_string(kMaxInt) + "}");
    Boot();
    EXPECT_EQ(Brindle::SystemManager::Storage()->Application().Version().LaunchCount(), kMaxInt);
    // The game must be down before the next record is stored, or its own save could overwrite the
    // edited text.
    ShutDown();
    Store(kVersionKey, R"({"installVersion":1,"currentVersion":1,"region":"","update config cache":"","launchCount":-9})");
    Engine::LogCapture log;
    Relaunch();
    // The stored -9 is first brought to 0, and this start then counts as 1.
    EXPECT_EQ(Brindle::SystemManager::Storage()->Application().Version().LaunchCount(), 1);
    EXPECT_EQ(log.Count("Brindle_Application_Version: member launchCount held -9"), 1) << log.All();
}

TEST_F(StoredValuesTest, OneUnreadableDictionaryEntryIsLeftOutAlone) {
    // An unknown language (from a newer version), an unknown tag and an entry that is not an
    // object, beside entries that read well, and one with a member of the wrong kind, which
    // costs that member only.
    Store(kPlayerKey, R"({"gemBalance":444,"levelDatas":{)"
                      R"("Klingon":{"Normal":)" + Progress(3, 3) + "},"
                      R"("English":{"Normal":)" + Progress(4, 2) + R"(,"NoSuchTag":)" + Progress(1, 1) +
                          R"(,"Addition_1Digits":{"unlockLevel":"two"},"Subtraction_1Digits":null},)"
                      R"("German":{"Normal":)" + Progress(6, 5) + "}}}");
    Engine::LogCapture log;
    Boot();
    EXPECT_EQ(Player().GemBalance(), 444);
    // The const view matters: only reading access is left, so a lookup cannot add an entry and
    // spoil the sizes checked next.
    const auto& table = std::as_const(Player().PlayerData()).LevelDatas();
    ASSERT_EQ(table.size(), 2u);
    // Normal and Addition_1Digits remain. The unknown tag and the null entry are gone, while the
    // tag whose unlockLevel is the text "two" stays with that member at its default of 0.
    ASSERT_EQ(table.at(Language::English).size(), 2u);
    EXPECT_EQ(table.at(Language::English).at(TagType::Normal).UnlockLevel(), 4);
    EXPECT_EQ(table.at(Language::English).at(TagType::Normal).CurrentLevel(), 2);
    EXPECT_EQ(table.at(Language::English).at(TagType::Addition_1Digits).UnlockLevel(), 0);
    EXPECT_EQ(table.at(Language::German).at(TagType::Normal).UnlockLevel(), 6);
    for (const char* entry : {"levelDatas.Klingon", "levelDatas.English.NoSuchTag", "levelDatas.English.Subtraction_1Digits"}) {
        // The closing colon ends the path, so an entry is not confused with a longer path that
        // starts the same way. Dropped entries are logged as "entry", a single bad value as
        // "member".
        EXPECT_EQ(log.Count(std::string(kPlayerKey) + ": entry " + entry + ":"), 1) << entry << "\n" << log.All();
    }
    EXPECT_EQ(log.Count(std::string(kPlayerKey) + ": member levelDatas.English.Addition_1Digits.unlockLevel:"), 1)
        << log.All();
}

TEST_F(StoredValuesTest, ALevelThatEndsIsStoredAtOnce) {
    BootAndLoad();
    Engine::Prefs::Reset();  // from here on, only what reached the file counts
    // Resetting drops the store's memory, so the record is read from the file again. Without that,
    // a value set but never written would pass. The running game keeps its own player data.
    auto onDisk = [] {
        Engine::Prefs::Reset();
        return StoredPlayer();
    };
    Game().StartGame(TagType::Normal, GameMode::Normal, 0, 0);
    // Answers every question correctly, which wins level 0 and unlocks level 1.
    for (int q = 0; q < Game().QuestionCount(); ++q) Game().SelectOption(true);
    // Won: saved at once, before any frame.
    EXPECT_EQ(onDisk()->LevelDatas()[Language::English][TagType::Normal].UnlockLevel(), 1);

    // Lost and skipped: both saved at once.
    Game().StartGame(TagType::Normal, GameMode::Normal, 1, 0);
    // One wrong answer loses the level. Level 1 is the newest unlocked one, so the loss counts
    // both for that level and in the total.
    Game().SelectOption(false);
    EXPECT_EQ(onDisk()->LevelDatas()[Language::English][TagType::Normal].UnlockLevelFailCount(), 1);
    EXPECT_EQ(onDisk()->TotalLevelFailCount(), 1);
    // Skipping unlocks the next level just as a win does, so unlockLevel goes from 1 to 2.
    Game().Skip();
    EXPECT_EQ(onDisk()->LevelDatas()[Language::English][TagType::Normal].UnlockLevel(), 2);
}

#ifdef BRINDLE_GAME_BINARY
// The game itself, killed at once after it reported a won level: the next start has that
// level, and every gem that landed.
TEST_F(StoredValuesTest, AWonLevelSurvivesAKillOfTheGame) {
    // A directory of its own keeps the child's store apart from the one the fixture uses.
    const std::filesystem::path dir = root_ / "killed";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child sends its standard output into the pipe and becomes the game. If execl returns,
    // _exit ends the child without running the exit handlers copied from the test process; the
    // parent then reads to the end and won stays false.
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(BRINDLE_GAME_BINARY, BRINDLE_GAME_BINARY, "--headless", "--autoplay", "3", "--seed", "5", "--data-dir",
                dir.c_str(), "--resources", BRINDLE_TEST_RESOURCES, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its own copy of the write end by now. While that was open, fgets would
    // never see the end of the output, and a game that stopped early would hang the test.
    FILE* lines = ::fdopen(out[0], "r");
    std::string seen;
    char buffer[256];
    bool won = false;
    while (std::fgets(buffer, sizeof buffer, lines)) {
        seen += buffer;
        // SIGKILL cannot be caught, so the game gets no chance to save on its way out. What is
        // found later was on disk before the kill arrived.
        if (std::string(buffer).starts_with("level 1: won")) {
            won = true;
            ::kill(child, SIGKILL);
            break;
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    std::fclose(lines);
    // The assertions wait until the child is reaped and the stream closed, so a failure leaves
    // neither behind. The next one makes sure the kill ended the game, not a normal exit that
    // could have saved.
    ASSERT_TRUE(won) << "the game printed:\n" << seen;
    ASSERT_TRUE(WIFSIGNALED(status));

    Engine::Paths::SetDataDir(dir.string());
    Engine::Prefs::Reset();
    PlayerData stored;
    // Parses the file directly instead of booting the game. A start would move the cache into the
    // balance, and the check for an empty cache would then prove nothing.
    ASSERT_TRUE(GameFramework::Storage::StorageSystem::ParseStoredText(
        [] {
            std::string text;
            Engine::Prefs::Store().TryGetString(kPlayerKey, text);
            return text;
        }(),
        stored, {"Test"}));
    int unlocked = 0;
    for (const auto& [language, tags] : stored.LevelDatas()) {
        // The child chooses its own language, so the highest level over all languages is taken.
        if (auto it = tags.find(TagType::Normal); it != tags.end()) unlocked = std::max(unlocked, it->second.UnlockLevel());
    }
    // At least 1 and not exactly 1, because the game plays on between printing the line and being
    // killed.
    EXPECT_GE(unlocked, 1) << "the won level is kept";
    // Every answer's gems landed before the line was printed: none is left in the cache.
    EXPECT_EQ(stored.GemCache(), 0);
    EXPECT_GT(stored.GemBalance(), 300);
    Engine::Prefs::Reset();
}
#endif

}  // namespace
}  // namespace GameTesting
