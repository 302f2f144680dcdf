/*
 * Checks a preference store kept in an SQLite file: what survives a restart, a killed process, a
 * damaged file and a lock held by someone else. The fixture gives the tests a fresh folder and one
 * database path in it. A test usually writes through one store, then opens a second one on the
 * same path, since the first could answer from memory and only the second proves what reached the
 * file. Damage and fallback are observed through the one-time notice, the captured log and the
 * files moved aside in the folder. Tests that pin the wall clock hand it back to the system clock
 * at their end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TestFolder.h"

namespace fs = std::filesystem;
using Engine::PrefStore;
using Engine::StoreNotice;
using namespace std::chrono_literals;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::ResetEngine();
        dir_ = TestSupport::FreshTestFolder("brindle-prefs");
        path_ = (dir_ / "preferences.db").string();
    }
    void TearDown() override {
        TestSupport::ResetEngine();
        fs::remove_all(dir_);
    }

    // Files of the data directory other than the store and its companions.
    std::vector<fs::path> MovedAside() const {
        // A damaged store is recognised by ".damaged-" anywhere in its file name. The folder is
        // listed again on each call, so the result is a snapshot and has to be taken after the
        // store under test was opened.
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
        }
        // Directory iteration has no defined order; sorting by path makes the result repeatable.
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::string Read(const fs::path& p) {
        // Binary mode keeps the bytes as they are, which the comparison of a file before and after
        // its move depends on. A file that cannot be opened reads as an empty string.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const fs::path& p, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the caller opens a store on it.
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }

    fs::path dir_;
    std::string path_;
};

}  // namespace

TEST_F(PrefStoreTest, IntsAndStringsSurviveARestart) {
    {
        // The inner scope stands for the first run: the store is closed at its end, before the
        // second one opens the same path.
        PrefStore store(path_);
        EXPECT_FALSE(store.InMemory());
        store.SetInt("count", -7);
        store.SetString("Brindle_User_Settings", "{\"language\":0}");
        store.SetString("drop", "x");
        store.DeleteKey("drop");
        store.SetInt("count", 42);  // replaces
    }
    PrefStore store(path_);
    // Both start with values no lookup here should give, so a call that leaves its output
    // untouched is noticed.
    std::int32_t n = -1;
    std::string s = "junk";
    EXPECT_TRUE(store.TryGetInt("count", n));
    EXPECT_EQ(n, 42);
    EXPECT_TRUE(store.TryGetString("Brindle_User_Settings", s));
    EXPECT_EQ(s, "{\"language\":0}");
    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_FALSE(store.TryGetString("missing", s));
    // The failed lookup must clear its output: s still held the JSON text from the successful read
    // above, just as n still holds 42 before the next one.
    EXPECT_EQ(s, "");
    EXPECT_FALSE(store.TryGetInt("missing", n));
    EXPECT_EQ(n, 0);
}

// The return value tells whether the key exists, not whether its kind fits. The string "7" asked
// for as an int gives true and 0, not 7, because nothing is converted.
TEST_F(PrefStoreTest, OtherKindReadsAsFallbackButCountsAsPresent) {
    PrefStore store(path_);
    store.SetInt("i", 5);
    store.SetString("s", "7");
    std::string s = "junk";
    std::int32_t n = -1;
    EXPECT_TRUE(store.TryGetString("i", s));
    EXPECT_EQ(s, "");
    EXPECT_TRUE(store.TryGetInt("s", n));
    EXPECT_EQ(n, 0);
}

TEST_F(PrefStoreTest, KeysAndValuesAreDataNotSql) {
    // The last key has seven characters with a NUL as the fourth. Its length is passed explicitly,
    // since a string built from the bare literal would stop at "nul".
    const std::string keys[] = {"a'b", "x\"); DROP TABLE prefs; --", "", "ünï_□", std::string("nul\0key", 7)};
    {
        PrefStore store(path_);
        // The value is made from the key, so two keys that were confused or cut short would return
        // the wrong text. The added quote puts the same strain on values as on keys.
        for (const auto& k : keys) store.SetString(k, k + "'value");
    }
    PrefStore store(path_);
    for (const auto& k : keys) {
        std::string v;
        ASSERT_TRUE(store.TryGetString(k, v)) << k;
        EXPECT_EQ(v, k + "'value");
    }
}

TEST_F(PrefStoreTest, UnopenableDatabaseFallsBackToMemoryAndSaysSo) {
    // SQLite cannot open a directory as a database file, which makes the open fail without
    // depending on file permissions.
    fs::create_directories(dir_ / "taken.db");  // a directory where the file should be
    Engine::LogCapture log;
    PrefStore store((dir_ / "taken.db").string());
    EXPECT_TRUE(store.InMemory());
    EXPECT_TRUE(log.Contains("in memory"));
    // Not damage: nothing is moved, and the player is told once.
    EXPECT_TRUE(fs::is_directory(dir_ / "taken.db"));
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(store.TakeNotice().kind, StoreNotice::Kind::InMemory);
    // Taking the notice also clears it, so a second call finds nothing.
    EXPECT_EQ(store.TakeNotice().kind, StoreNotice::Kind::None);
    store.SetInt("k", 3);
    std::int32_t n = 0;
    EXPECT_TRUE(store.TryGetInt("k", n));
    EXPECT_EQ(n, 3);
}

TEST_F(PrefStoreTest, ACrashInTheMiddleOfABatchLeavesAllOrNone) {
    constexpr int kKeys = 50;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child stays in the loop below until it is killed or leaves through _exit, so it never
    // returns into the test runner or runs the parent's exit handlers.
    if (child == 0) {
        // Rounds of one batch each, every key getting the round's number, until killed.
        PrefStore store(path_);
        for (int round = 1;; ++round) {
            store.BeginBatch();
            for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), round);
            store.CommitBatch();
            // The byte goes out only after the third commit has returned. That is what lets the
            // parent expect at least 3 in the file, however soon the kill arrives.
            if (round == 3) {
                char c = 1;
                if (::write(ready[1], &c, 1) != 1) ::_exit(2);
            }
        }
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    // The child keeps committing rounds during this pause, so the kill can land at any point of a
    // batch.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Tells a child ended by the signal from one that left through _exit(2) because the pipe
    // failed. It has been waited for by now, so its file locks are gone before the store is
    // opened.
    ASSERT_TRUE(WIFSIGNALED(status));

    PrefStore store(path_);
    std::int32_t first = 0;
    ASSERT_TRUE(store.TryGetInt("key0", first));
    // Any round from 3 on is acceptable. The number itself is unknown, so key0 serves as the
    // reference and the other 49 keys must match it.
    EXPECT_GE(first, 3);
    for (int k = 1; k < kKeys; ++k) {
        std::int32_t v = 0;
        ASSERT_TRUE(store.TryGetInt("key" + std::to_string(k), v));
        EXPECT_EQ(v, first) << "key" << k << " is from another round: the batch was torn";
    }
}

TEST_F(PrefStoreTest, NestedBatchesCommitOnceAtTheOutermost) {
    PrefStore store(path_);
    {
        PrefStore::Batch outer(store);
        store.SetInt("a", 1);
        {
            PrefStore::Batch inner(store);
            store.SetInt("b", 2);
        }
        // Another connection sees nothing until the outer batch commits.
        PrefStore reader(path_);
        // The inner batch has already ended here. Finding "b" would mean that it had committed by
        // itself instead of leaving that to the outer one.
        EXPECT_FALSE(reader.HasKey("b"));
    }
    PrefStore reader(path_);
    EXPECT_TRUE(reader.HasKey("a"));
    EXPECT_TRUE(reader.HasKey("b"));
}

// Another connection holds the write lock past the wait: that write or batch does not land,
// the run keeps the values in memory and stays on the file, and once the lock is gone the
// next write lands. Nothing tells the player the store went to memory: it did not.
TEST_F(PrefStoreTest, AWriteThatTimesOutFailsAloneAndTheNextOneLands) {
    // The second argument bounds the wait for a lock. A short one keeps the test quick, since the
    // other connection does not let go until the test tells it to.
    PrefStore store(path_, 300ms);
    store.SetInt("kept", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // An exclusive transaction takes its lock at once rather than at the first write, so the store
    // is shut out from this line on.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Engine::LogCapture log;
    EXPECT_FALSE(store.SetInt("single", 2));
    store.BeginBatch();
    // Writes inside the batch already report false, not just the commit, so a caller can learn of
    // the failure from either.
    EXPECT_FALSE(store.SetInt("batched", 3));
    EXPECT_FALSE(store.SetString("also batched", "x"));
    EXPECT_FALSE(store.CommitBatch());
    EXPECT_FALSE(store.InMemory());
    EXPECT_EQ(store.TakeNotice().kind, StoreNotice::Kind::None);
    EXPECT_TRUE(log.Contains("the next save tries again")) << log.All();
    std::int32_t n = 0;
    EXPECT_TRUE(store.TryGetInt("single", n)) << "the run goes on with what it wrote";
    EXPECT_EQ(n, 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Of the values lost above only "batched" is set again. "single" and "also batched" stay in
    // memory alone, and the reopened store below must not know them.
    store.BeginBatch();
    EXPECT_TRUE(store.SetInt("batched", 3));
    EXPECT_TRUE(store.SetInt("later", 4));
    EXPECT_TRUE(store.CommitBatch());
    EXPECT_TRUE(log.Contains("is written again"));
    PrefStore reopened(path_);
    EXPECT_TRUE(reopened.HasKey("kept"));
    EXPECT_TRUE(reopened.HasKey("batched"));
    EXPECT_TRUE(reopened.HasKey("later"));
    EXPECT_FALSE(reopened.HasKey("single")) << "only what was written again";
    EXPECT_FALSE(reopened.HasKey("also batched")) << "a lost batch lands nothing";
}

// A store of a few pages with every key holding its number.
void WriteHealthyStore(const std::string& path, int keys) {
    PrefStore store(path);
    // Declared after the store and so destroyed before it: the batch commits while the store is
    // still open.
    PrefStore::Batch batch(store);
    // With 200 bytes a value, 80 keys come to 16,000 bytes of values, enough to spread over
    // several database pages. The letter changes with the key and starts over after 26.
    for (int k = 0; k < keys; ++k) store.SetString("key" + std::to_string(k), std::string(200, 'a' + k % 26));
}

TEST_F(PrefStoreTest, ADamagedFileIsMovedAsideToADatedNameAndAFreshStoreIsMade) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
        bool moved;
    };
    const Case cases[] = {
        {"not a database", [](const std::string& p) { WriteBytes(p, "garbage\n"); }, true},
        {"garbage after a store's header",
         [](const std::string& p) {
             WriteHealthyStore(p, 40);
             std::string bytes = Read(p);
             // The first 100 bytes are SQLite's file header. Leaving them alone makes the file
             // still look like a database, so the damage only shows in the pages behind it.
             for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
             WriteBytes(p, bytes);
         },
         true},
        {"truncated",
         [](const std::string& p) {
             WriteHealthyStore(p, 80);
             // Half the size plus 100 is no multiple of a page size, so the cut falls inside a
             // page.
             fs::resize_file(p, fs::file_size(p) / 2 + 100);
         },
         true},
        // An empty file holds nothing to keep: it is an empty store.
        {"zero length", [](const std::string& p) { WriteBytes(p, ""); }, false},
    };
    Engine::WallClock::Set(std::chrono::system_clock::from_time_t(1'800'000'000), true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.damage(path_);
        // Taken before the store is opened, because the file at this path is a different one
        // afterwards.
        const std::string before = Read(path_);
        Engine::LogCapture log;
        {
            PrefStore store(path_);
            EXPECT_FALSE(store.InMemory());
            // Two of the damaged files held key0 before; the fresh store takes nothing over from
            // them.
            EXPECT_FALSE(store.HasKey("key0"));
            store.SetInt("fresh", 1);
            const StoreNotice notice = store.TakeNotice();
            auto moved = MovedAside();
            if (!c.moved) {
                EXPECT_TRUE(moved.empty());
                EXPECT_EQ(notice.kind, StoreNotice::Kind::None);
                // Ends the case here, since the checks below are about a file that was moved.
                continue;
            }
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(notice.kind, StoreNotice::Kind::RecoveredFromDamage);
            EXPECT_EQ(notice.movedTo, moved[0].string());
            EXPECT_EQ(Read(moved[0]), before) << "the damaged file is kept as it was";
            EXPECT_NE(moved[0].filename().string().find("preferences.db.damaged-"), std::string::npos);
            EXPECT_TRUE(log.Contains(path_));
            EXPECT_TRUE(log.Contains(moved[0].string()));
            EXPECT_EQ(store.TakeNotice().kind, StoreNotice::Kind::None) << "told once";
        }
        PrefStore reopened(path_);
        EXPECT_TRUE(reopened.HasKey("fresh")) << "the fresh store keeps what is written to it";
        EXPECT_EQ(reopened.TakeNotice().kind, StoreNotice::Kind::None);
    }
    Engine::WallClock::UseSystemClock();
}

TEST_F(PrefStoreTest, DamageAgainInTheSameSecondGetsItsOwnName) {
    // With the clock standing still, the three files would get the same dated name, so the store
    // has to tell them apart in some other way.
    Engine::WallClock::Set(std::chrono::system_clock::from_time_t(1'800'000'000), true);
    for (int round = 0; round < 3; ++round) {
        WriteBytes(path_, "garbage " + std::to_string(round));
        PrefStore store(path_);
        EXPECT_EQ(store.TakeNotice().kind, StoreNotice::Kind::RecoveredFromDamage);
    }
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& m : moved) contents.push_back(Read(m));
    // The order of the moved files' names need not be the order of the rounds, so the contents are
    // compared as a sorted set.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"garbage 0", "garbage 1", "garbage 2"}));
    Engine::WallClock::UseSystemClock();
}

// Another process holds the write lock while the store opens: a short hold is waited out,
// a long one leaves the run in memory with what it could read, and says so once.
TEST_F(PrefStoreTest, ALockedStoreIsWaitedForThenLeftForMemory) {
    struct Case {
        const char* name;
        std::chrono::milliseconds hold;
        bool inMemory;
    };
    // The store below waits up to 600 ms: a hold of 150 ms ends well within that, one of 1500 ms
    // well after it.
    const Case cases[] = {{"released soon", 150ms, false}, {"held past the budget", 1500ms, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        { PrefStore(path_).SetInt("kept", 7); }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        // The lock has to be released from a second thread because this one is busy inside the
        // store's constructor. Nothing between here and the join may return early: destroying a
        // thread that is still joinable ends the process.
        std::thread release([&] {
            std::this_thread::sleep_for(c.hold);
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        });
        Engine::LogCapture log;
        PrefStore store(path_, 600ms);
        release.join();
        sqlite3_close(other);
        // The lock is gone in both cases by now, so a store that gave up waiting is seen to stay
        // in memory afterwards.
        EXPECT_EQ(store.InMemory(), c.inMemory);
        std::int32_t n = 0;
        EXPECT_TRUE(store.TryGetInt("kept", n)) << "what was stored is read either way";
        EXPECT_EQ(n, 7);
        const StoreNotice notice = store.TakeNotice();
        if (c.inMemory) {
            EXPECT_EQ(notice.kind, StoreNotice::Kind::InMemory);
            EXPECT_NE(notice.reason.find("locked"), std::string::npos) << notice.reason;
            EXPECT_TRUE(log.Contains("in memory"));
        } else {
            EXPECT_EQ(notice.kind, StoreNotice::Kind::None);
            store.SetInt("written", 1);
            // A second store on the same path shows that the write reached the file.
            EXPECT_TRUE(PrefStore(path_).HasKey("written"));
        }
        EXPECT_TRUE(MovedAside().empty()) << "a locked store is never taken for a damaged one";
    }
}
