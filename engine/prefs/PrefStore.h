#pragma once
// The persistent key-value preference store: 32-bit integers and strings by key, in an
// SQLite database (table prefs(key TEXT PRIMARY KEY, value)). What is written survives a
// restart and a crash. A damaged file (not a database, corrupt) is moved aside to a dated
// name and a fresh one is made; a file that another process keeps locked is waited for a
// bounded time. When the file cannot be opened the store logs an error and goes on in
// memory for the rest of the run. A write that fails later (the file locked past the
// wait, a full disk) keeps the value in memory and says so to its caller; the store stays
// on its file and the next write tries again. What happened at the opening is kept as a
// notice for the player.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// What the player should be told about the store, once.
struct StoreNotice {
    enum class Kind {
        None,
        RecoveredFromDamage,  // the damaged file was moved to `movedTo`, a fresh store made
        InMemory,             // nothing is written from now on; `reason` says why
    };
    Kind kind = Kind::None;
    std::string storePath;
    std::string movedTo;
    std::string reason;
};

class PrefStore {
public:
    // How long a write (or the opening) waits in all for a lock held by another process.
    static constexpr std::chrono::milliseconds kDefaultBusyBudget{2500};

    // Opens (creating if needed) the database file; ":memory:" or a failure gives an
    // in-memory store.
    explicit PrefStore(const std::string& path, std::chrono::milliseconds busyBudget = kDefaultBusyBudget);
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // False when the value could not be written to the file (it is kept in memory all the
    // same); inside a batch, false once the batch is lost.
    bool SetInt(const std::string& key, std::int32_t value);
    bool SetString(const std::string& key, const std::string& value);
    // Both return false when the key is missing. A key holding the other kind of value
    // reads as the fallback (0 or empty) and returns true.
    bool TryGetInt(const std::string& key, std::int32_t& value);
    bool TryGetString(const std::string& key, std::string& value);
    bool HasKey(const std::string& key);
    void DeleteKey(const std::string& key);

    // Writes between BeginBatch and CommitBatch land together or not at all. Batches nest;
    // only the outermost commit writes, and it is false when the batch did not land (an
    // inner one, or an in-memory store, is true).
    void BeginBatch();
    bool CommitBatch();

    // Runs `work` on the open database under the store's lock, inside the current batch if
    // one is open; `work` returning false loses that batch like a failed write. Nothing runs
    // (false) for an in-memory store or a batch already lost. For tables of their own beside
    // prefs that must land with the records.
    bool WithDatabase(const std::function<bool(sqlite3*)>& work);

    bool InMemory() const { return inMemory_; }
    const std::string& FilePath() const { return path_; }
    // The latest notice, told or not.
    StoreNotice Notice();
    // The latest notice not yet handed out (Kind::None when there is none); hands it out.
    StoreNotice TakeNotice();

    // RAII batch: commits when it goes out of scope.
    class Batch {
    public:
        explicit Batch(PrefStore& store) : store_(store) { store_.BeginBatch(); }
        ~Batch() { store_.CommitBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        PrefStore& store_;
    };

private:
    struct Value {
        bool isInt = false;
        std::int64_t number = 0;
        std::string text;
    };
    struct Statements;
    enum class OpenResult { Ok, Damaged, Locked, Unavailable };
    OpenResult OpenFile(const std::string& path);
    // Also keeps the error's text in openError_.
    OpenResult Classify(int rc);
    // Renames the damaged file (and its write-ahead log) to a dated unused name; empty on failure.
    std::string MoveAside();
    void SetNotice(StoreNotice notice);
    void Close();
    bool Exec(const char* sql);
    bool Step(sqlite3_stmt* statement);
    // After a failed write: a batch is lost and undone; a single write is logged.
    void WriteFailed(const std::string& why);
    // After a write that landed: says so when writes had failed before.
    void WriteLanded();
    bool Write(const std::string& key, Value value);

    std::recursive_mutex mutex_;
    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> stmts_;
    // Every stored value; reads are served from here, the database keeps them across runs.
    std::unordered_map<std::string, Value> values_;
    bool inMemory_ = false;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    std::string batchError_;
    bool failing_ = false;
    std::chrono::milliseconds busyBudget_;
    std::int64_t busyBudgetMs_ = 0;  // what the busy handler reads
    std::string openError_;
    StoreNotice notice_;
    bool noticeTaken_ = true;
};

// The game's store: <data-dir>/preferences.db, opened on first use.
class Prefs {
public:
    static PrefStore& Store();
    // Closes the current store; the next Store() opens <data-dir>/preferences.db again
    // (tests, a changed data directory).
    static void Reset();
    // The open store's notice not yet handed out; opens nothing.
    static StoreNotice TakeNotice();
};

}  // namespace Engine
