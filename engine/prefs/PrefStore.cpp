#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Engine {

struct PrefStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    ~Statements() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
    }
};

namespace {

const char* kCreate = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)";
const char* kUpsert =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
const char* kSelectAll = "SELECT key, value FROM prefs";

std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

}  // namespace

PrefStore::PrefStore(const std::string& path) : path_(path) {
    std::lock_guard lock(mutex_);
    if (path == ":memory:") {
        inMemory_ = true;
    } else if (!OpenFile(path)) {
        Log::Error("Preference store cannot be opened at " + path + ": " + ErrorText(db_) +
                   "; settings and progress are kept in memory for this run only.");
        Close();
        values_.clear();
        inMemory_ = true;
    }
}

PrefStore::~PrefStore() {
    std::lock_guard lock(mutex_);
    if (batchDepth_ > 0 && db_) Exec("COMMIT");
    Close();
}

void PrefStore::Close() {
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

bool PrefStore::Step(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE;
}

bool PrefStore::OpenFile(const std::string& path) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) return false;
    sqlite3_busy_timeout(db_, 2000);
    // WAL with full sync: a write that returned is on disk, and a crash in the middle of a
    // transaction leaves the state of the last commit.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") || !Exec(kCreate)) return false;
    stmts_ = std::make_unique<Statements>();
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &stmts_->upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kDelete, -1, &stmts_->remove, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, kSelectAll, -1, &all, nullptr) != SQLITE_OK) return false;
    int rc;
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
    return rc == SQLITE_DONE;
}

void PrefStore::FallBackToMemory(const std::string& why) {
    Log::Error("Preference store cannot write " + path_ + ": " + why +
               "; going on with an in-memory store for this run, changes from now on are not kept.");
    // Closing drops an open transaction, so the file keeps its last committed state.
    Close();
    inMemory_ = true;
}

void PrefStore::Write(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    if (db_) {
        sqlite3_stmt* s = stmts_->upsert;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value.isInt) sqlite3_bind_int64(s, 2, value.number);
        else sqlite3_bind_text(s, 2, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
        if (!Step(s)) FallBackToMemory(ErrorText(db_));
    }
    values_[key] = std::move(value);
}

void PrefStore::SetInt(const std::string& key, std::int32_t value) {
    Value v;
    v.isInt = true;
    v.number = value;
    Write(key, std::move(v));
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.text = value;
    Write(key, std::move(v));
}

bool PrefStore::TryGetInt(const std::string& key, std::int32_t& value) {
    std::lock_guard lock(mutex_);
    value = 0;
    auto it = values_.find(key);
    if (it == values_.end()) return false;
    const Value& v = it->second;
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

void PrefStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (db_) {
        sqlite3_stmt* s = stmts_->remove;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (!Step(s)) FallBackToMemory(ErrorText(db_));
    }
    values_.erase(key);
}

void PrefStore::BeginBatch() {
    std::lock_guard lock(mutex_);
    if (batchDepth_++ > 0 || !db_) return;
    if (!Exec("BEGIN IMMEDIATE")) FallBackToMemory(ErrorText(db_));
}

void PrefStore::CommitBatch() {
    std::lock_guard lock(mutex_);
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !db_) return;
    if (!Exec("COMMIT")) FallBackToMemory(ErrorText(db_));
}

namespace {
std::unique_ptr<PrefStore>& Global() {
    static std::unique_ptr<PrefStore> store;
    return store;
}
std::mutex& GlobalMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

PrefStore& Prefs::Store() {
    std::lock_guard lock(GlobalMutex());
    auto& store = Global();
    if (!store) store = std::make_unique<PrefStore>((std::filesystem::path(Paths::DataDir()) / "preferences.db").string());
    return *store;
}

void Prefs::Reset() {
    std::lock_guard lock(GlobalMutex());
    Global().reset();
}

}  // namespace Engine
