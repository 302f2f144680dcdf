#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;
using Engine::PrefStore;

namespace {

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("brindle-prefs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "preferences.db").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string path_;
};

}  // namespace

TEST_F(PrefStoreTest, IntsAndStringsSurviveARestart) {
    {
        PrefStore store(path_);
        EXPECT_FALSE(store.InMemory());
        store.SetInt("count", -7);
        store.SetString("Brindle_User_Settings", "{\"language\":0}");
        store.SetString("drop", "x");
        store.DeleteKey("drop");
        store.SetInt("count", 42);  // replaces
    }
    PrefStore store(path_);
    std::int32_t n = -1;
    std::string s = "junk";
    EXPECT_TRUE(store.TryGetInt("count", n));
    EXPECT_EQ(n, 42);
    EXPECT_TRUE(store.TryGetString("Brindle_User_Settings", s));
    EXPECT_EQ(s, "{\"language\":0}");
    EXPECT_FALSE(store.HasKey("drop"));
    EXPECT_FALSE(store.TryGetString("missing", s));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(store.TryGetInt("missing", n));
    EXPECT_EQ(n, 0);
}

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
    const std::string keys[] = {"a'b", "x\"); DROP TABLE prefs; --", "", "ünï_□", std::string("nul\0key", 7)};
    {
        PrefStore store(path_);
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
    fs::create_directories(dir_ / "taken.db");  // a directory where the file should be
    Engine::LogCapture log;
    PrefStore store((dir_ / "taken.db").string());
    EXPECT_TRUE(store.InMemory());
    EXPECT_TRUE(log.Contains("in memory"));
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
    if (child == 0) {
        // Rounds of one batch each, every key getting the round's number, until killed.
        PrefStore store(path_);
        for (int round = 1;; ++round) {
            store.BeginBatch();
            for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), round);
            store.CommitBatch();
            if (round == 3) {
                char c = 1;
                if (::write(ready[1], &c, 1) != 1) ::_exit(2);
            }
        }
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_TRUE(WIFSIGNALED(status));

    PrefStore store(path_);
    std::int32_t first = 0;
    ASSERT_TRUE(store.TryGetInt("key0", first));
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
        EXPECT_FALSE(reader.HasKey("b"));
    }
    PrefStore reader(path_);
    EXPECT_TRUE(reader.HasKey("a"));
    EXPECT_TRUE(reader.HasKey("b"));
}

TEST_F(PrefStoreTest, ADatabaseThatCannotBeWrittenFallsBackToMemoryAndSaysSo) {
    PrefStore store(path_);
    store.SetInt("kept", 1);
    // Another connection holds the write lock for good: the store's next write times out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Engine::LogCapture log;
    store.SetInt("lost", 2);
    EXPECT_TRUE(store.InMemory());
    EXPECT_TRUE(log.Contains("in-memory store"));
    std::int32_t n = 0;
    EXPECT_TRUE(store.TryGetInt("kept", n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(store.TryGetInt("lost", n)) << "the run goes on with what it wrote";
    EXPECT_EQ(n, 2);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    PrefStore reopened(path_);
    EXPECT_TRUE(reopened.HasKey("kept"));
    EXPECT_FALSE(reopened.HasKey("lost"));
}
