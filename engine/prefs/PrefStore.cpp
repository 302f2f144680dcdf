/*
 * Serves preference reads from a map in memory and writes each change through to SQLite before
 * updating that map. Opening checks the file, loads its rows and tries the write lock; a damaged
 * file is renamed and the open tried once more, and any other failure leaves the database handle
 * null, which turns the later writes into memory-only ones. A mutex guards the shared state, and
 * the private helpers count on their caller holding it. Batches are one SQLite transaction with a
 * depth counter, so each begin needs its commit. A process-wide instance is made on first request.
 */
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/WallClock.h"

namespace Engine {

// Owns the two prepared statements. It must be destroyed while the connection is still open;
// finalizing a null pointer does nothing, so a half-prepared pair is fine.
struct PrefStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    ~Statements() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
    }
};

namespace {

// The value column has no declared type, so SQLite keeps integers and text as they were bound.
// Loading relies on that to tell the two kinds apart.
const char* kCreate = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)";
const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
const char* kSelectAll = "SELECT key, value FROM prefs";

// Reads the connection's latest error, so call it before another statement on that connection can
// replace the text.
std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Waits 5, 10, 20 ... up to 200 ms between tries, until the budget is spent.
int BusyBackOff(void* budgetMs, int tries) {
    // SQLite passes how often it has already called for this lock, so the time slept is recomputed
    // from that count. With tries = 3, waited is 5 + 10 + 20 = 35 and the next delay is 40.
    const auto budget = *static_cast<const std::int64_t*>(budgetMs);
    std::int64_t waited = 0, delay = 5;
    for (int i = 0; i < tries; ++i) {
        waited += delay;
        delay = std::min<std::int64_t>(delay * 2, 200);
    }
    if (waited >= budget) return 0;
    // The last sleep is cut to what is left. With a budget of 2500, after 16 tries 2315 ms are
    // spent and it sleeps 185 instead of 200; the next call returns 0 and SQLite reports busy.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(delay, budget - waited)));
    return 1;
}

// Local date and time for a file name: 20261223-091500.
std::string FileStamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

PrefStore::PrefStore(const std::string& path, std::chrono::milliseconds busyBudget)
    : path_(path), busyBudget_(busyBudget) {
    std::lock_guard lock(mutex_);
    // No SQLite database is opened for this name: db_ stays null, the map alone holds the values,
    // and no notice is raised.
    if (path == ":memory:") {
        inMemory_ = true;
        return;
    }
    OpenResult result = OpenFile(path);
    std::string reason;
    if (result == OpenResult::Damaged) {
        // Copied because the second OpenFile may overwrite openError_, while the notice needs the
        // first cause.
        const std::string why = openError_;
        // The connection has to be closed before its file is renamed, and rows read before the
        // damage showed must not leak into the fresh store.
        Close();
        values_.clear();
        const std::string movedTo = MoveAside();
        if (movedTo.empty()) {
            result = OpenResult::Unavailable;
            reason = "it is damaged (" + why + ") and cannot be moved aside";
        } else {
            Log::Error("Preference store " + path + " is damaged (" + why + "); it was moved to " + movedTo +
                       " and a fresh store is made at " + path + ".");
            result = OpenFile(path);
            if (result == OpenResult::Ok) {
                SetNotice({StoreNotice::Kind::RecoveredFromDamage, path_, movedTo, why});
                return;
            }
        }
    }
    if (result == OpenResult::Ok) return;

    // A reason is already set only when moving the file failed; otherwise it comes from the last
    // open attempt, which may be the one on the fresh file.
    if (reason.empty()) {
        reason = result == OpenResult::Locked ? "it is locked by another process (" + openError_ + ")"
                                              : "it cannot be opened (" + openError_ + ")";
    }
    Log::Error("Preference store " + path + ": " + reason +
               "; settings and progress are kept in memory for this run only.");
    Close();
    // A locked store was still readable: the run goes on with what it holds.
    if (result != OpenResult::Locked) values_.clear();
    inMemory_ = true;
    SetNotice({StoreNotice::Kind::InMemory, path_, "", reason});
}

PrefStore::~PrefStore() {
    std::lock_guard lock(mutex_);
    // A batch still open at destruction is committed whatever its depth, since nested batches
    // share one transaction.
    if (batchDepth_ > 0 && db_) Exec("COMMIT");
    Close();
}

void PrefStore::Close() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    stmts_.reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool PrefStore::Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    return rc == SQLITE_OK;
}

// Both statements return no rows, so SQLITE_DONE is the only success. Resetting makes the
// statement reusable and ends its hold on the database; clearing drops the bound key and value.
bool PrefStore::Step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

PrefStore::OpenResult PrefStore::Classify(int rc) {
    openError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // The low byte is the primary code, so extended codes fall in the same case: 517
    // (SQLITE_BUSY_SNAPSHOT) & 0xff is 5, SQLITE_BUSY.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenResult::Locked;
        default:
            return OpenResult::Unavailable;
    }
}

// Any result but Ok can leave db_ open and values_ partly filled; the constructor cleans up both.
// The order of steps matters, as each one relies on those before it.
PrefStore::OpenResult PrefStore::OpenFile(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Classify(rc);
    static_assert(sizeof(std::int64_t) >= sizeof(busyBudget_.count()));
    busyBudgetMs_ = busyBudget_.count();
    // Installed before the first statement that can meet a lock. SQLite keeps the pointer to
    // busyBudgetMs_, so that member must outlive the connection.
    sqlite3_busy_handler(db_, &BusyBackOff, &busyBudgetMs_);
    // WAL with full sync: a write that returned is on disk, and a crash in the middle of a
    // transaction leaves the state of the last commit.
    auto exec = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
    if ((rc = exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) return Classify(rc);
    // Damage that the header does not show (a cut file, torn pages) shows here.
    sqlite3_stmt* check = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr)) != SQLITE_OK) return Classify(rc);
    rc = sqlite3_step(check);
    const bool healthy =
        rc == SQLITE_ROW && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Classify(rc);
    // The check itself ran without an SQLite error here, so Classify would have no useful code or
    // text to work from.
    if (!healthy) {
        openError_ = "failed integrity check";
        return OpenResult::Damaged;
    }
    if ((rc = exec("PRAGMA synchronous=FULL")) != SQLITE_OK || (rc = exec(kCreate)) != SQLITE_OK) return Classify(rc);
    stmts_ = std::make_unique<Statements>();
    if ((rc = sqlite3_prepare_v2(db_, kUpsert, -1, &stmts_->upsert, nullptr)) != SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db_, kDelete, -1, &stmts_->remove, nullptr)) != SQLITE_OK) {
        return Classify(rc);
    }
    sqlite3_stmt* all = nullptr;
    if ((rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &all, nullptr)) != SQLITE_OK) return Classify(rc);
    // Lengths come from sqlite3_column_bytes, so text with embedded zero bytes loads whole.
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(all, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
        Value v;
        switch (sqlite3_column_type(all, 1)) {
            case SQLITE_INTEGER:
                v.isInt = true;
                v.number = sqlite3_column_int64(all, 1);
                break;
            case SQLITE_TEXT:
                v.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(all, 1)),
                              static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
                break;
            default:  // anything else reads as the fallback of either kind
                break;
        }
        values_[std::move(key)] = std::move(v);
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) return Classify(rc);
    // A store that another process keeps locked for writing is found now, not at the first save.
    if ((rc = exec("BEGIN IMMEDIATE")) != SQLITE_OK) return Classify(rc);
    // Nothing was changed; the transaction served only to prove that the write lock can be had.
    exec("ROLLBACK");
    return OpenResult::Ok;
}

std::string PrefStore::MoveAside() {
    namespace fs = std::filesystem;
    const std::string base = path_ + ".damaged-" + FileStamp();
    std::string target = base;
    std::error_code ec;
    // Tries the plain name, then "-2", "-3" up to "-999". The "-wal" name is tested too, so the
    // log moved below does not replace one kept from earlier damage.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
        if (n > 999) return {};
        target = base + "-" + std::to_string(n);
    }
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Error("Damaged preference store " + path_ + " cannot be moved to " + target + ": " + ec.message());
        return {};
    }
    // Its log and journal belong to it; left behind they would be played into the fresh store.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    }
    // The shared-memory file is only an index that SQLite rebuilds from the log, so it is deleted
    // rather than kept.
    fs::remove(path_ + "-shm", ec);
    return target;
}

void PrefStore::SetNotice(StoreNotice notice) {
    notice_ = std::move(notice);
    noticeTaken_ = false;
}

StoreNotice PrefStore::Notice() {
    std::lock_guard lock(mutex_);
    return notice_;
}

StoreNotice PrefStore::TakeNotice() {
    std::lock_guard lock(mutex_);
    if (noticeTaken_) return {};
    noticeTaken_ = true;
    return notice_;
}

void PrefStore::WriteFailed(const std::string& why) {
    failing_ = true;
    // Logging waits for CommitBatch, so a lost batch is reported once, with its first error.
    if (batchDepth_ > 0) {
        // The whole batch is lost: what it wrote so far is undone, the rest is not tried.
        if (!batchFailed_) batchError_ = why;
        batchFailed_ = true;
        // Some errors, such as a full disk, can make SQLite roll back by itself, and a failed
        // BEGIN opens nothing. Autocommit being on shows there is no transaction left to undo.
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        return;
    }
    Log::Error("Preference store cannot write " + path_ + ": " + why +
               "; the value is kept in memory and the next save tries again.");
}

void PrefStore::WriteLanded() {
    if (!failing_) return;
    failing_ = false;
    Log::Info("Preference store " + path_ + " is written again.");
}

// The map takes the value whatever happens to the file, so later reads see it. Without a database
// the result is true; in a lost batch it is false and SQLite is not touched.
bool PrefStore::Write(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    bool landed = true;
    if (db_ && batchDepth_ > 0 && batchFailed_) {
        landed = false;
    } else if (db_) {
        sqlite3_stmt* s = stmts_->upsert;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value.isInt) sqlite3_bind_int64(s, 2, value.number);
        else sqlite3_bind_text(s, 2, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
        landed = Step(s);
        if (!landed) WriteFailed(ErrorText(db_));
        else if (batchDepth_ == 0) WriteLanded();
    }
    values_[key] = std::move(value);
    return landed;
}

bool PrefStore::SetInt(const std::string& key, std::int32_t value) {
    Value v;
    v.isInt = true;
    v.number = value;
    return Write(key, std::move(v));
}

bool PrefStore::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.text = value;
    return Write(key, std::move(v));
}

bool PrefStore::TryGetInt(const std::string& key, std::int32_t& value) {
    std::lock_guard lock(mutex_);
    value = 0;
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    const Value& v = it->second;
    // An integer outside the 32-bit range, say 3000000000 found in the file, is not truncated:
    // value stays 0 and the key still counts as present.
    if (v.isInt && v.number >= std::numeric_limits<std::int32_t>::min() &&
        v.number <= std::numeric_limits<std::int32_t>::max()) {
        value = static_cast<std::int32_t>(v.number);
    }
    return true;
}

bool PrefStore::TryGetString(const std::string& key, std::string& value) {
    std::lock_guard lock(mutex_);
    value.clear();
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    if (!it->second.isInt) value = it->second.text;
    return true;
}

bool PrefStore::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

// Follows the same path as Write. A missing key is no failure, since a DELETE that matches no row
// also ends in SQLITE_DONE.
void PrefStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (db_ && !(batchDepth_ > 0 && batchFailed_)) {
        sqlite3_stmt* s = stmts_->remove;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (!Step(s)) WriteFailed(ErrorText(db_));
        else if (batchDepth_ == 0) WriteLanded();
    }
    values_.erase(key);
}

// The mutex is recursive, so `work` may call this store's own methods on the same thread. On
// false, the reason recorded is the connection's latest error, whatever `work` itself ran into.
bool PrefStore::WithDatabase(const std::function<bool(sqlite3*)>& work) {
    std::lock_guard lock(mutex_);
    if (!db_ || (batchDepth_ > 0 && batchFailed_)) return false;
    if (work(db_)) return true;
    WriteFailed(ErrorText(db_));
    return false;
}

void PrefStore::BeginBatch() {
    std::lock_guard lock(mutex_);
    // The depth is counted even without a database, so CommitBatch stays paired with it.
    if (batchDepth_++ > 0 || !db_) return;
    batchFailed_ = false;
    batchError_.clear();
    // Takes the write lock up front, so waiting for another process happens here and not at the
    // first write. On failure the depth is already 1, so WriteFailed marks the whole batch as
    // lost.
    if (!Exec("BEGIN IMMEDIATE")) WriteFailed(ErrorText(db_));
}

bool PrefStore::CommitBatch() {
    std::lock_guard lock(mutex_);
    // Evaluated left to right: a commit without a begin changes nothing, and an inner one only
    // lowers the depth. With two nested batches the first commit goes from 2 to 1 and returns; the
    // second reaches 0 and goes on.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !db_) return true;
    // A COMMIT that fails as busy leaves the transaction open, so it is rolled back to let the
    // next BEGIN work. The error text is saved first, because the rollback would replace it.
    if (!batchFailed_ && !Exec("COMMIT")) {
        batchFailed_ = true;
        batchError_ = ErrorText(db_);
        failing_ = true;
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    }
    if (!batchFailed_) {
        WriteLanded();
        return true;
    }
    batchFailed_ = false;
    Log::Error("Preference store cannot write " + path_ + ": " + batchError_ +
               "; nothing of this save is written, it stays in memory and the next save tries again.");
    return false;
}

namespace {
// A function-local static is built on first use, whatever the initialization order of other files.
// Callers hold GlobalMutex while they touch the pointer.
std::unique_ptr<PrefStore>& Global() {
    static std::unique_ptr<PrefStore> store;
    return store;
}
std::mutex& GlobalMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

// The lock covers only finding or creating the store; the returned reference is used outside it
// and stays valid until Reset.
PrefStore& Prefs::Store() {
    std::lock_guard lock(GlobalMutex());
    auto& store = Global();
    if (!store) store = std::make_unique<PrefStore>((std::filesystem::path(Paths::DataDir()) / "preferences.db").string());
    return *store;
}

StoreNotice Prefs::TakeNotice() {
    std::lock_guard lock(GlobalMutex());
    auto& store = Global();
    return store ? store->TakeNotice() : StoreNotice{};
}

// Destroys the store, which commits an open batch and closes the file. References obtained from
// Store() must not be used afterwards.
void Prefs::Reset() {
    std::lock_guard lock(GlobalMutex());
    Global().reset();
}

}  // namespace Engine
