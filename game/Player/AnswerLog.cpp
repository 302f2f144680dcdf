/*
 * Keeps the history of answers in an SQLite table and mirrors it in memory, so that reading the
 * history does not go back to the database once it is open. Open fills rows from the table; Add
 * then queues new answers in pending, Flush inserts them, and Landed moves them into rows. Flush
 * and Landed are separate because the caller's transaction can still fail after the inserts, and
 * the queue must survive that. The row limit is applied to the table, to rows and to the copy
 * handed out.
 */
#include "game/Player/AnswerLog.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace Brindle::Player {
namespace {

const char* kCreate =
    "CREATE TABLE IF NOT EXISTS answers(id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL, "
    "language TEXT NOT NULL, tag TEXT NOT NULL, difficulty INTEGER NOT NULL, level INTEGER NOT NULL, "
    "question TEXT NOT NULL, chosen TEXT NOT NULL, result TEXT NOT NULL, seconds REAL NOT NULL, items TEXT NOT NULL)";
const char* kSelect =
    "SELECT id, time, language, tag, difficulty, level, question, chosen, result, seconds, items FROM answers ORDER BY id";
const char* kInsert =
    "INSERT INTO answers(time, language, tag, difficulty, level, question, chosen, result, seconds, items) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

std::string Column(sqlite3_stmt* s, int i) {
    const auto* text = sqlite3_column_text(s, i);
    // The byte count is asked for after the text, so it measures the form just fetched, and text
    // with a zero byte inside keeps its full length. SQL NULL becomes an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(s, i)))
                : std::string();
}

bool Plausible(const AnswerRecord& r) {
    // A row that fails here is skipped by ReadAll without failing the whole read. Infinity would
    // pass the sign test on seconds, hence isfinite.
    return r.time >= 0 && !r.language.empty() && !r.tag.empty() && r.difficulty >= 1 && r.difficulty <= 3 &&
           r.level >= 0 && std::isfinite(r.seconds) && r.seconds >= 0;
}

void Bind(sqlite3_stmt* s, int i, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy during the call. Flush binds a temporary
    // string built from ResultName, which is gone before sqlite3_step runs.
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Reads every row; false when the table cannot be read as written.
bool ReadAll(sqlite3* db, std::vector<AnswerRecord>& out, std::size_t& skipped) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, kSelect, -1, &s, nullptr) != SQLITE_OK) {
        // A failed prepare leaves the statement null, and finalizing null does nothing.
        sqlite3_finalize(s);
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        AnswerRecord r;
        r.id = sqlite3_column_int64(s, 0);
        r.time = sqlite3_column_int64(s, 1);
        r.language = Column(s, 2);
        r.tag = Column(s, 3);
        r.difficulty = sqlite3_column_int(s, 4);
        r.level = sqlite3_column_int(s, 5);
        r.question = Column(s, 6);
        r.chosen = Column(s, 7);
        // An unknown result name leaves r.result at its default, Right, so the flag has to be
        // checked before the row is kept.
        const bool known = AnswerLog::TryParseResult(Column(s, 8), r.result);
        r.seconds = sqlite3_column_double(s, 9);
        r.items = Column(s, 10);
        if (known && Plausible(r)) out.push_back(std::move(r));
        else ++skipped;
    }
    sqlite3_finalize(s);
    // The loop also ends on an error; SQLITE_DONE alone means the last row was reached. Rows read
    // before a failure stay in out, which is why Open clears them.
    return rc == SQLITE_DONE;
}

bool Exec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string CsvField(const std::string& text) {
    // Plain text passes unchanged; say "hi" comes out as "say ""hi""".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

}  // namespace

void AnswerLog::Open(Engine::PrefStore& store) {
    // Opening starts from the table alone, so answers still waiting from before are dropped too.
    rows.clear();
    pending.clear();
    opened = true;
    const std::string where = store.FilePath();
    store.WithDatabase([&](sqlite3* db) {
        sqlite3_stmt* s = nullptr;
        bool exists = false;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'answers'", -1, &s,
                               nullptr) == SQLITE_OK) {
            exists = sqlite3_step(s) == SQLITE_ROW;
        }
        sqlite3_finalize(s);
        if (!exists) {
            Engine::Log::Info("Answer table: none in " + where + "; a fresh one is made.");
            return Exec(db, kCreate);
        }
        std::size_t skipped = 0;
        if (!ReadAll(db, rows, skipped)) {
            // Kept aside for a look later; the game goes on with a fresh table.
            rows.clear();
            const std::string aside = "answers_damaged_" + std::to_string(std::time(nullptr));
            // The drop is the fallback for a failed rename: kCreate says IF NOT EXISTS, so a table
            // left under its old name would simply stay in use.
            if (!Exec(db, "ALTER TABLE answers RENAME TO " + aside)) Exec(db, "DROP TABLE answers");
            Engine::Log::Warning("Answer table in " + where + " cannot be read (" + sqlite3_errmsg(db) +
                                 "); it is kept as " + aside + " and a fresh one is made.");
            return Exec(db, kCreate);
        }
        if (skipped > 0) {
            Engine::Log::Warning("Answer table: " + std::to_string(skipped) +
                                 " rows with impossible values are left out of the history and the ratings.");
        }
        return true;
    });
    // ReadAll sorts by id, so the last row has the highest one read.
    if (!rows.empty()) nextMemoryId = rows.back().id + 1;
    Prune();
}

void AnswerLog::Add(AnswerRecord record) {
    // Zero marks the row as not yet numbered; Landed tests for it.
    record.id = 0;
    pending.push_back(std::move(record));
}

bool AnswerLog::Flush(Engine::PrefStore& store) {
    if (pending.empty()) return true;
    if (store.InMemory()) {
        // Numbered but still waiting: as with a database, the rows move only when Landed is
        // called.
        for (auto& r : pending) r.id = nextMemoryId++;
        return true;
    }
    return store.WithDatabase([&](sqlite3* db) {
        // Costs nothing when the table is there, and lets the insert work when it is not.
        if (!Exec(db, kCreate)) return false;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, kInsert, -1, &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            return false;
        }
        bool ok = true;
        for (auto& r : pending) {
            // A stepped statement must be reset before it can be bound and run again. Reset keeps
            // the old bindings, but all ten are overwritten below.
            sqlite3_reset(s);
            sqlite3_bind_int64(s, 1, r.time);
            Bind(s, 2, r.language);
            Bind(s, 3, r.tag);
            sqlite3_bind_int(s, 4, r.difficulty);
            sqlite3_bind_int(s, 5, r.level);
            Bind(s, 6, r.question);
            Bind(s, 7, r.chosen);
            Bind(s, 8, ResultName(r.result));
            sqlite3_bind_double(s, 9, r.seconds);
            Bind(s, 10, r.items);
            if (sqlite3_step(s) != SQLITE_DONE) {
                ok = false;
                break;
            }
            // The id holds only if the batch commits. After a failed one the row is still in
            // pending, and the next Flush overwrites the id.
            r.id = sqlite3_last_insert_rowid(db);
        }
        sqlite3_finalize(s);
        if (!ok) return false;
        // Ids rise by insertion, so the limit becomes a simple bound: with a last id of 100005,
        // keepFrom is 5, ids 1 to 5 go and at most 100000 rows stay. Gaps in the ids can leave
        // fewer.
        const std::int64_t keepFrom = pending.back().id - static_cast<std::int64_t>(kMaxRows);
        return keepFrom <= 0 || Exec(db, "DELETE FROM answers WHERE id <= " + std::to_string(keepFrom));
    });
}

void AnswerLog::Landed() {
    for (auto& r : pending) {
        // Rows that Flush numbered keep their id; others get the next one here. Either way the
        // counter moves past the id used.
        if (r.id == 0) r.id = nextMemoryId;
        nextMemoryId = r.id + 1;
        rows.push_back(std::move(r));
    }
    pending.clear();
    Prune();
}

void AnswerLog::DropPending() { pending.clear(); }

void AnswerLog::Prune() {
    if (rows.size() > kMaxRows) rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(kMaxRows));
}

std::vector<AnswerRecord> AnswerLog::Rows() const {
    std::vector<AnswerRecord> all = rows;
    all.insert(all.end(), pending.begin(), pending.end());
    // The limit covers both lists together: 99990 written and 20 waiting rows make 100010, so the
    // 10 oldest are left out of the copy while rows itself is untouched.
    if (all.size() > kMaxRows) all.erase(all.begin(), all.end() - static_cast<std::ptrdiff_t>(kMaxRows));
    return all;
}

const char* AnswerLog::ResultName(AnswerRecord::Result result) {
    switch (result) {
        case AnswerRecord::Result::Right: return "right";
        case AnswerRecord::Result::Wrong: return "wrong";
        case AnswerRecord::Result::Timeout: return "timeout";
    }
    return "";
}

bool AnswerLog::TryParseResult(const std::string& text, AnswerRecord::Result& result) {
    for (auto r : {AnswerRecord::Result::Right, AnswerRecord::Result::Wrong, AnswerRecord::Result::Timeout}) {
        // Comparing with ResultName keeps the stored spellings in one place. The match is exact,
        // and result is left alone when nothing matches.
        if (text == ResultName(r)) {
            result = r;
            return true;
        }
    }
    return false;
}

std::string AnswerLog::IsoTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // Broken down as UTC, which the Z in the format promises, so the text does not depend on the
    // device's time zone.
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

void AnswerLog::WriteCsv(const std::vector<AnswerRecord>& rows, std::ostream& out) {
    out << "time,language,tag,difficulty,level,question,chosen,result,seconds,items\r\n";
    for (const auto& r : rows) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.2f", r.seconds);
        out << IsoTime(r.time) << ',' << CsvField(r.language) << ',' << CsvField(r.tag) << ',' << r.difficulty << ','
            << r.level << ',' << CsvField(r.question) << ',' << CsvField(r.chosen) << ',' << ResultName(r.result) << ','
            << seconds << ',' << CsvField(r.items) << "\r\n";
    }
}

}  // namespace Brindle::Player
